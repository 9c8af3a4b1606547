#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "platform/Signal.h"

namespace base {
class Object;
}
namespace velbric::media {
class MicRecorder;
}

namespace units::shared {

/// The child's voice kept with a piece of work (a story page, a journal page, a notebook page):
/// finds out whether the microphone may be used, records up to `kLimit` seconds into memory once
/// the caller's countdown is over, and plays the kept recording back. A recording that the caller
/// keeps goes through the work saver into the recorder's file, so that a storage that refuses it
/// shows the saver's alert and the take waits in memory (it plays from there meanwhile); with no
/// file the caller keeps the take in its own work. A recording that is not kept, or cut short,
/// leaves the one before. The microphone's access, once found, stays with the recorder when it
/// moves to another file (`open`). Owned by the scene or part that records; its events belong to
/// `owner`. Without a microphone nothing is recorded, but a kept recording still plays.
class Recorder {
public:
    /// The longest recording, seconds.
    static constexpr double kLimit = 30;

    /// A finished recording.
    struct Take {
        /// The recording file's bytes; empty when nothing was recorded or kept.
        std::vector<std::uint8_t> bytes;
        /// On disk in the recorder's file; false when the storage refused it (the saver keeps it)
        /// and always without a file.
        bool saved = false;
    };

    /// `file` is where a kept recording goes; empty for a caller that keeps its takes itself.
    Recorder(const base::Object* owner, std::string file);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// Moves to another file (the page turned), ending what runs; the microphone's access and the
    /// hooks stay.
    void open(std::string file);

    /// `allowed` runs once the microphone has delivered sound after `probe`; `played` when a
    /// playback has played out.
    void onAllowed(std::function<void()> allowed) { _allowedHook = std::move(allowed); }
    void onPlayed(std::function<void()> played) { _playedHook = std::move(played); }
    /// Listens for the microphone's first sound.
    void probe();

    /// Whether the device had a microphone when the recorder was made.
    [[nodiscard]] bool microphone() const noexcept { return _microphone; }
    [[nodiscard]] bool allowed() const noexcept { return _allowed; }
    /// Whether a kept recording exists, on disk or waiting in the saver.
    [[nodiscard]] bool exists() const;
    [[nodiscard]] bool recording() const noexcept { return _time >= 0; }
    /// Seconds recorded, or -1 when no recording runs.
    [[nodiscard]] double recordTime() const noexcept { return _time; }
    /// The microphone's loudness, 0 to 1, for the level meter.
    [[nodiscard]] double level() const;
    [[nodiscard]] const std::string& file() const noexcept { return _file; }
    /// The microphone's recorder, which records and plays.
    [[nodiscard]] velbric::media::MicRecorder* kept() const noexcept { return _mic.get(); }

    /// Starts recording (the countdown is over); nothing while one runs or without access.
    void start();
    /// Counts the recording's time and writes one captured block; true once the limit has been
    /// reached, when the caller ends the recording as its stop button does.
    bool update(double elapsed);
    /// Ends the recording under way with what is still captured; `keep` saves it in place of the
    /// kept one, else it is dropped. Nothing comes back when no recording ran or it is dropped.
    Take finish(bool keep);
    /// Plays the kept recording at `volume` (0 to 1): what the saver still keeps, else the file.
    void play(double volume);
    /// Plays a recording file held by the caller.
    void play(const std::vector<std::uint8_t>& recording, double volume);
    /// Ends a playback without `played`, and closes the file.
    void stopPlayback();
    /// Closes the kept file after a playback.
    void close();
    /// No event reaches the owner any more.
    void stopListening();
    /// Lets the microphone's recorder go; the object is then empty.
    void release();

private:
    const base::Object* _owner;
    void listen();

    std::string _file;
    base::Ref<velbric::media::MicRecorder> _mic;
    platform::Signal<const std::string&>::Id _allowedListener = 0;
    platform::Signal<const std::string&>::Id _playedListener = 0;
    std::function<void()> _allowedHook;
    std::function<void()> _playedHook;
    bool _microphone = false;
    bool _allowed = false;
    bool _probed = false;
    double _time = -1;
};

}  // namespace units::shared
