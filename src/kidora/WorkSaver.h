#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Object.h"
#include "platform/Device.h"

namespace kidora {

/// Saves the child's work so that none is lost without a word: every story, journal page and its
/// voice, notebook page (its photo, drawing and recording), the song's singing and dance go
/// through it, by `saveWork` and `keptWork`. A file is written whole (`platform::writeWhole`). When storage refuses
/// (full, read-only), the bytes are kept in memory, the child's grown-up is told with alert 338,
/// and the write is tried again every `kRetrySeconds` and before every later save until storage
/// takes it; a later save of the same file replaces what was kept. Readers ask `kept` before the
/// disk, so that work not yet on disk reads as saved while the program runs. One for the run,
/// owned by the application object (`Kidora::saver()`).
class WorkSaver final : public base::Object {
public:
    static constexpr int kFailedAlert = 338;
    static constexpr double kRetrySeconds = 2.0;

    /// Writes `bytes` to `path` (making its folder). True when they are on disk; false when they
    /// are kept for a later try, after the alert has been shown (once while it is open).
    bool save(const std::string& path, std::vector<std::uint8_t> bytes);
    /// The bytes kept for `path`, or none when nothing waits for it.
    [[nodiscard]] const std::vector<std::uint8_t>* kept(const std::string& path) const;
    /// The kept files directly inside `folder`.
    [[nodiscard]] std::vector<std::string> keptIn(const std::string& folder) const;
    /// Drops what is kept for `path`: its work was deleted.
    void forget(const std::string& path);
    /// Writes every kept file that storage takes now; true when nothing is left waiting.
    bool retry();
    [[nodiscard]] std::size_t waiting() const { return _kept.size(); }

    /// Saves through the running application's saver (see `save`). With no application (a tool,
    /// a test of one file's reader), the file is written whole directly and a refusal is said on
    /// standard error, naming `who`; nothing is kept then.
    static bool saveWork(const std::string& path, std::vector<std::uint8_t> bytes, std::string_view who);
    /// What the running application's saver keeps for `path`, or none.
    [[nodiscard]] static const std::vector<std::uint8_t>* keptWork(const std::string& path);
    /// Whether `path` holds saved work: on disk, or kept until storage takes it.
    [[nodiscard]] static bool workExists(const std::string& path);
    /// Drops `path` and what is kept for it: the child's work there was deleted.
    static void eraseWork(const std::string& path);
    /// Drops what is kept for `path`, or for every file directly in `path` when `folder`: its
    /// work is being deleted, and must not come back with a later try.
    static void forgetWork(const std::string& path, bool folder = false);
    /// Removes what saves that never ended (the program killed, the storage full) left directly in
    /// `folder`: the temporary files of `platform::writeWhole` and the partial files of recordings
    /// (`.part`), and the files whose names `scratch` takes, which older versions recorded into.
    /// A save runs to its end before anything else happens, so none of these is work under way.
    static void tidy(const std::string& folder, const std::function<bool(std::string_view name)>& scratch = {});

protected:
    void onDispose() override;

private:
    void schedule();
    void alert();

    std::map<std::string, std::vector<std::uint8_t>, std::less<>> _kept;
    platform::Timers::Id _timer = 0;
    bool _alertOpen = false;
};

}  // namespace kidora
