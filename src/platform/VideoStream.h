#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Bound.h"
#include "base/Object.h"
#include "base/Ref.h"
#include "platform/Device.h"
#include "platform/Sound.h"
#include "platform/VideoPicture.h"

namespace platform {

namespace ffmpeg {
class VideoReader;
}

/// What a stream reports, between frames, on the application's thread.
enum class VideoStatus : std::uint8_t {
    PlayStart,     ///< The file is open and its time runs.
    PlayComplete,  ///< The time reached the end; the last picture stays.
    SeekNotify,    ///< A seek began.
    SeekComplete,  ///< The picture at the seek's target is there; the time runs again unless paused.
    Failed,        ///< The file is missing or cannot be decoded; see `error()`.
};

class VideoAudio;

/// One local video stream: plays a file from its start, pauses, seeks and closes. Its time comes
/// from the device's clock, so on the simulated device it runs on the virtual clock; its sound
/// goes to the mixer. Decoded on a worker thread on the real device, where pictures are made
/// ahead of time; inline on the simulated one, where only the pictures that are asked for are
/// decoded. Made by `VideoPlayback`, which pumps it; owned by whoever plays it.
class VideoStream : public base::Object {
public:
    VideoStream(const Clock& clock, Sound* sound, bool threaded);
    ~VideoStream() override;

    void setOnStatus(base::Bound<void(VideoStatus)> handler) { _onStatus = std::move(handler); }
    void setOnMetadata(base::Bound<void(const VideoInfo&)> handler) { _onMetadata = std::move(handler); }

    /// How pictures are handed over, from the next `play` on.
    void setPictureFormat(PictureFormat format) { _format = format; }

    /// Opens `path` (again, if another file or the same was open) and plays it from the start.
    void play(const std::string& path);
    void pause();
    /// While paused, moves the time back to `seconds` if it ran past it, so that the picture
    /// held is the one of that time (a section's last).
    void holdAt(double seconds);
    void resume();
    void seek(double seconds);
    void close();

    /// Seconds into the file: stands still while paused, seeking or at the end.
    [[nodiscard]] double time() const;
    [[nodiscard]] bool paused() const noexcept { return _paused; }
    [[nodiscard]] bool open() const noexcept { return _state != State::Closed; }
    [[nodiscard]] const VideoInfo& info() const noexcept { return _info; }
    [[nodiscard]] const std::string& error() const noexcept { return _error; }
    void setVolume(float volume);

    /// The picture for the present time, held at the last one after the end; none before the first
    /// picture of the file (or of a seek) is decoded.
    /// Whoever shows it may take its RGBA pixels, leaving in their place the spent buffer of an
    /// earlier picture (or none), which the stream decodes into again.
    VideoPicture* picture();
    /// Changes whenever `picture()` gives a new picture.
    [[nodiscard]] std::uint64_t pictureSerial() const noexcept { return _serial; }

    /// The pictures whose buffers the stream holds: the one shown, those decoded ahead and the
    /// spares that the worker decodes into. Converted pictures are large, so fewer go ahead.
    [[nodiscard]] std::size_t picturesHeld();
    /// The bytes of those pictures' buffers. On a worker, pictures asked for as RGBA wait ahead
    /// as planes, a third of the bytes, and only the next one is converted before its turn.
    [[nodiscard]] std::size_t bytesHeld();

    /// Waits up to `limit` until the worker has decoded the picture of the present time (for
    /// tests and benchmarks, whose clock may run faster than the decoder).
    void awaitDecoding(std::chrono::milliseconds limit);

    /// Delivers what happened since the last call. `VideoPlayback` calls it before each frame.
    void pump();

private:
    enum class State : std::uint8_t { Closed, Opening, Playing, Seeking, Ended, Failed };
    struct Command {
        enum class Kind : std::uint8_t { Open, Seek, Close } kind;
        std::string path;
        double time = 0;
        PictureFormat format = PictureFormat::Yuv420;
        std::uint64_t generation = 0;
    };
    // Shared with the worker, under `_lock`.
    struct Shared {
        std::deque<Command> commands;
        std::deque<VideoPicture> ahead;
        // Pictures shown or dropped, whose buffers the worker decodes into again: no picture is
        // allocated or freed on the application's thread while a video plays.
        std::vector<VideoPicture> spare;
        // The changed cells of pictures decoded after the one shown but dropped unseen (by a
        // seek): the next picture shown counts its changes from the one shown, through them.
        std::vector<std::uint8_t> unseenChanges;
        bool unseen = false;
        std::uint64_t generation = 0;
        std::uint64_t opened = 0;   // Generation whose open finished.
        std::uint64_t sought = 0;   // Generation whose seek finished: its first picture is ahead.
        std::uint64_t seeking = 0;  // Generation whose seek waits for its first picture.
        bool ended = false;
        bool quit = false;
        std::string error;
        VideoInfo info;
        std::size_t pictureBytes = 0;  // Of the last picture decoded, converted: sets how many go ahead.
        // RGBA pictures are decoded as planes and converted in turn, one ahead of the one shown:
        // the pictures ahead hold the converted one first, then planes.
        bool convertLater = false;
        bool converting = false;  // The first picture ahead is out, being converted.
    };

    void startWorker();
    void work();
    /// Runs one command, or decodes one picture ahead; false when there was nothing to do.
    bool step(std::unique_lock<std::mutex>& lock, std::unique_ptr<ffmpeg::VideoReader>& reader);
    void send(Command command);
    /// Takes the pictures ahead out of the queue, keeping their buffers as spares. Under `_lock`.
    void dropAhead();
    /// A spare picture to decode into, or an empty one: one holding an RGBA buffer if `rgba`,
    /// else one holding planes or nothing. Under `_lock`.
    VideoPicture takeSpare(bool rgba);
    /// Moves the spares beyond `kSpares` of each kind into `surplus`, to be freed off the lock. Under `_lock`.
    void trimSpares(std::vector<VideoPicture>& surplus);
    /// Whether a picture ahead can be shown: not one waiting as planes to be converted. Under `_lock`.
    [[nodiscard]] bool ready(const VideoPicture& picture) const noexcept
    {
        return !_shared.convertLater || !picture.rgba.empty();
    }
    /// Converts the first picture ahead if it waits as planes; false when there is none. Under `_lock`.
    bool convertNext(std::unique_lock<std::mutex>& lock, ffmpeg::VideoReader& reader);
    /// Drops the pictures ahead that a later one due at `t` replaces before they are shown: those
    /// waiting as planes, and with `converted` the converted one too; true if any. Under `_lock`.
    bool dropPassed(double t, bool converted);
    /// Adds the cells that changed in `earlier` to those of `later`, the picture after it.
    static void addChanges(const std::vector<std::uint8_t>& earlier, std::vector<std::uint8_t>& later);
    /// Keeps the changes of a picture that is never shown for the next one shown. Under `_lock`.
    void dropUnseen(const VideoPicture& picture);
    void startSound();
    void stopSound();
    void status(VideoStatus s);
    void runClock(bool run);

    const Clock& _clock;
    Sound* _sound;
    bool _threaded;
    State _state = State::Closed;
    bool _paused = false;
    double _base = 0;    // Time when the clock last started or stopped.
    double _since = -1;  // Clock reading since the time runs, -1 while it stands.
    float _volume = 1;
    PictureFormat _format = PictureFormat::Yuv420;
    VideoInfo _info;
    std::string _error;
    VideoPicture _current;
    bool _hasPicture = false;
    std::uint64_t _serial = 0;
    std::uint64_t _generation = 0;      // Of the last command sent.
    std::uint64_t _openGeneration = 0;  // Of the last open.
    std::uint64_t _seekGeneration = 0;  // Of the last seek.
    bool _fresh = false;                // The next picture taken is the first of a start or seek.
    bool _metadataDue = false;
    std::vector<VideoStatus> _pending;  // Reported at the next pump.
    base::Bound<void(VideoStatus)> _onStatus;
    base::Bound<void(const VideoInfo&)> _onMetadata;

    std::shared_ptr<VideoAudio> _audio;
    base::Ref<SoundChannel> _channel;

    std::unique_ptr<ffmpeg::VideoReader> _inlineReader;  // Inline decoding only.
    std::mutex _lock;
    std::condition_variable _wake;
    std::condition_variable _delivered;
    Shared _shared;
    std::thread _worker;
};

/// The device's local video streams. Owned by the device, which pumps it before each frame.
class VideoPlayback {
public:
    VideoPlayback(const Clock& clock, Sound* sound, bool threaded) : _clock(clock), _sound(sound), _threaded(threaded)
    {
    }
    base::Ref<VideoStream> createStream();
    void pump();
    /// Streams alive now.
    [[nodiscard]] std::size_t liveStreams();

private:
    const Clock& _clock;
    Sound* _sound;
    bool _threaded;
    std::vector<base::Weak<VideoStream>> _streams;
};

}  // namespace platform
