#pragma once

#include <functional>
#include <string>

#include "base/Ref.h"
#include "platform/Signal.h"

namespace base {
class Object;
}
namespace velbric::media {
class MicRecorder;
}

namespace units::shared {

/// The child's voice kept with a piece of work (a story page, a journal page): finds out whether
/// the microphone may be used, records up to `kLimit` seconds once the caller's countdown is
/// over, and plays the kept recording back. Recorded straight into the kept file, every ended
/// recording is kept; with a scratch file the recording goes there and replaces the kept one
/// only when the caller keeps it, so a recording cut short leaves the one before. Owned by the
/// scene or part that records; its events belong to `owner`. Without a microphone nothing is
/// recorded, but a kept recording still plays.
class Recorder {
public:
    /// The longest recording, seconds.
    static constexpr double kLimit = 30;

    Recorder(const base::Object* owner, std::string file, std::string scratch = {});
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// `allowed` runs once the microphone has delivered sound after `probe`; `played` when a
    /// playback has played out.
    void onAllowed(std::function<void()> allowed) { _allowedHook = std::move(allowed); }
    void onPlayed(std::function<void()> played) { _playedHook = std::move(played); }
    /// Listens for the microphone's first sound.
    void probe();

    /// Whether the device had a microphone when the recorder was made.
    [[nodiscard]] bool microphone() const noexcept { return _microphone; }
    [[nodiscard]] bool allowed() const noexcept { return _allowed; }
    /// Whether a kept recording exists.
    [[nodiscard]] bool exists() const;
    [[nodiscard]] bool recording() const noexcept { return _time >= 0; }
    /// Seconds recorded, or -1 when no recording runs.
    [[nodiscard]] double recordTime() const noexcept { return _time; }
    /// The microphone's loudness, 0 to 1, for the level meter.
    [[nodiscard]] double level() const;
    [[nodiscard]] const std::string& file() const noexcept { return _file; }
    /// The recorder of the kept file, which plays it.
    [[nodiscard]] velbric::media::MicRecorder* kept() const noexcept { return _kept.get(); }

    /// Starts recording (the countdown is over); nothing while one runs or without access.
    void start();
    /// Counts the recording's time and writes one captured block; true once the limit has been
    /// reached, when the caller ends the recording as its stop button does.
    bool update(double elapsed);
    /// Ends the recording under way, writing what is still captured; `keep` puts it in place of
    /// the kept one (without a scratch file it is always kept).
    void finish(bool keep);
    /// Plays the kept recording at `volume` (0 to 1).
    void play(double volume);
    /// Ends a playback without `played`, and closes the file.
    void stopPlayback();
    /// Closes the kept file after a playback.
    void close();
    /// No event reaches the owner any more.
    void stopListening();
    /// Lets both recorders go; the object is then empty.
    void release();

private:
    const base::Object* _owner;
    std::string _file;
    std::string _scratch;
    base::Ref<velbric::media::MicRecorder> _kept;
    base::Ref<velbric::media::MicRecorder> _take;  // The kept one unless there is a scratch file.
    platform::Signal<const std::string&>::Id _allowedListener = 0;
    platform::Signal<const std::string&>::Id _playedListener = 0;
    std::function<void()> _allowedHook;
    std::function<void()> _playedHook;
    bool _microphone = false;
    bool _allowed = false;
    double _time = -1;
};

}  // namespace units::shared
