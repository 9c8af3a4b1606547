#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Object.h"
#include "platform/Device.h"

namespace kidora {

/// Saves the child's work (stories now; journal and notebook pages the same way) so that none is
/// lost without a word. A file is written whole (`platform::writeWhole`). When storage refuses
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
