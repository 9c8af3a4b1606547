#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Bound.h"
#include "base/Ref.h"
#include "platform/Microphone.h"
#include "platform/Signal.h"
#include "platform/Sound.h"

namespace velbric::animator {
class Animator;
}

namespace velbric::media {

/// Records the child's voice from the microphone into a recording file and plays such a file
/// back; also finds out whether the microphone may be used. Its callers drive it from their
/// scene's update (`saveFrame` once a frame while recording) and listen for "ALLOWED_ACCESS" and
/// "AUDIO_FINISH". Recordings bypass the audio types: nothing mutes them, and each playback has
/// its own volume. One recorder per file, owned by the scene that records.
///
/// The file is a run of frames, each a big-endian 32-bit byte length and that many bytes of raw
/// DEFLATE holding big-endian 32-bit float samples, mono, 44,100 a second: one frame for each
/// delivery of the microphone. A recording goes to a temporary file beside it and takes its name
/// at `clear`, so a recording cut short never replaces the one before.
class MicRecorder : public base::Object {
public:
    static constexpr const char* ALLOWED_ACCESS = "ALLOWED_ACCESS";
    static constexpr const char* AUDIO_FINISH = "AUDIO_FINISH";
    /// The most a file may inflate to when it is played: ten minutes of samples.
    static constexpr std::size_t kMaxSamples = std::size_t{10} * 60 * 44100;
    /// The longest file that is played: ten minutes of samples take 101 MiB, and their DEFLATE
    /// with the frames' lengths a little more at worst. A longer one plays as silence.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{128} << 20;

    explicit MicRecorder(std::string file);
    ~MicRecorder() override;

    /// The microphone in use, or none; its activity (0 to 100) drives level meters.
    [[nodiscard]] platform::Microphone* mic() const noexcept { return _mic; }
    [[nodiscard]] const std::string& audioFile() const noexcept { return _file; }
    [[nodiscard]] bool isAudioFileExists() const;

    /// Sends "ALLOWED_ACCESS" once the microphone delivers its first samples; nothing without
    /// a microphone or its permission.
    void checkPermissions();
    void startRecorder(bool pause = false);
    /// Records into memory rather than into the file, which is then left as it is: the caller
    /// takes the whole recording with `takeRecording` and keeps it where it likes. Set before
    /// `startRecorder`.
    void setInMemory(bool inMemory) noexcept { _inMemory = inMemory; }
    /// The recording made in memory since `startRecorder`, as a recording file's bytes; what was
    /// taken is gone from the recorder.
    [[nodiscard]] std::vector<std::uint8_t> takeRecording() { return std::exchange(_taken, {}); }
    void unPauseRecord() noexcept { _pause = false; }
    /// Writes the oldest captured block as one frame.
    void saveFrame();
    /// Stops capturing and writes every block still queued.
    void stopRecorder();
    void playAudioFile(double volume = 1);
    /// Plays a recording file held in memory, as `playAudioFile` plays the file.
    void playRecording(const std::vector<std::uint8_t>& file, double volume = 1);
    /// Stops the playback, with no event.
    void stopAudioFile();
    /// Completes the file and ends the playback.
    void clear();
    /// Deactivation pauses every playback under way (true), as it pauses the sounds and films
    /// beside it, and activation resumes them where they were.
    static void pauseForActivation(bool pause);

    /// Listens to the event of that name; the listener is dropped with `owner`.
    platform::Signal<const std::string&>::Id addEventListener(std::string name, const base::Object* owner,
                                                              std::function<void()> fn);
    void removeEventListener(platform::Signal<const std::string&>::Id id) { _events.remove(id); }

    /// What a recording file held in memory gives: its samples up to its first damaged frame, and
    /// why it was not read to its end (empty when it was).
    struct Reading {
        std::vector<float> samples;
        std::string damage;
    };
    static Reading read(const std::vector<std::uint8_t>& file, std::size_t maxSamples = kMaxSamples);
    /// `read`'s samples alone.
    static std::vector<float> readFrames(const std::vector<std::uint8_t>& file, std::size_t maxSamples = kMaxSamples);
    /// One frame of a recording: the length and the raw DEFLATE of big-endian float samples.
    static std::vector<std::uint8_t> encodeFrame(const std::vector<float>& samples);

protected:
    void onDispose() override;

private:
    platform::Microphone* prepare();
    void deliver(const std::vector<float>& samples);
    void writeFrame();
    /// Ends the file; `complete` puts it in place of the last recording, but only when every
    /// byte of it was written: otherwise the last recording stays.
    void closeFile(bool complete);
    /// Says once, on standard error, that the recording cannot be kept.
    void refuse(std::string_view where, const std::string& why);
    /// The samples of a recording to play, with a warning naming `name` when it is damaged.
    static std::vector<float> readPlayback(const std::vector<std::uint8_t>& file, const std::string& name);
    void playSamples(double volume);
    /// The playback's channel, from `at` seconds in.
    void startChannel(double at);
    void onPlaybackEnd();
    void send(const std::string& name);

    std::string _file;
    platform::Microphone* _mic = nullptr;
    bool _probing = false;
    bool _recording = false;
    bool _pause = false;
    std::deque<std::vector<float>> _blocks;  // Captured, not yet written, oldest first.
    std::vector<float> _playback;
    base::Ref<platform::SoundData> _sound;  // The playback's stereo samples.
    double _volume = 1;
    double _resumeAt = -1;  // Seconds into the playback paused by deactivation, else -1.
    std::FILE* _out = nullptr;
    bool _refused = false;  // The storage refused the recording under way: it is not kept.
    bool _inMemory = false;
    std::vector<std::uint8_t> _taken;  // The frames recorded in memory.
    base::Ref<platform::SoundChannel> _channel;
    base::Ref<animator::Animator> _silentPlayback;
    platform::Signal<const std::string&> _events{"MicRecorder.event"};
};

}  // namespace velbric::media
