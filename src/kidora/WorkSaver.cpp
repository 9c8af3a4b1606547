/*
 * Writes files of work and holds in memory whatever storage refuses, keyed by path, until a later
 * attempt succeeds. A refused `save` keeps the bytes, starts one repeating timer and shows one
 * alert; the timer and each new `save` run `retry`, which drops entries as they reach the disk.
 * The static functions go through the `Kidora` instance's saver, so that callers see kept work as
 * if it were already on disk.
 */
#include "kidora/WorkSaver.h"

#include <filesystem>
#include <system_error>

#include "base/Error.h"
#include "base/Log.h"
#include "kidora/Kidora.h"
#include "kidora/menu/Texts.h"
#include "platform/Journal.h"
#include "platform/WholeFile.h"
#include "velbric/tools/Alerts.h"

namespace kidora {

namespace fs = std::filesystem;

bool WorkSaver::save(const std::string& path, std::vector<std::uint8_t> bytes)
{
    // Left in place, the old bytes would be written over the newer file by a later `retry`.
    _kept.erase(path);  // The newer work replaces what waited.
    retry();
    try {
        platform::writeWhole(path, bytes, "WorkSaver.save()");
        return true;
    } catch (const base::Error& e) {
        base::log::warning(std::string(e.what()) + " - kept until storage takes it");
    }
    // The write above took `bytes` without a move, so they are still whole to be kept here.
    _kept[path] = std::move(bytes);
    schedule();
    alert();
    return false;
}

const std::vector<std::uint8_t>* WorkSaver::kept(const std::string& path) const
{
    // The pointer leads into the kept entry: use it before the next save, retry or forget of that
    // path.
    const auto it = _kept.find(path);
    return it == _kept.end() ? nullptr : &it->second;
}

std::vector<std::string> WorkSaver::keptIn(const std::string& folder) const
{
    std::vector<std::string> out;
    const fs::path parent = fs::path(folder).lexically_normal();
    for (const auto& [path, bytes] : _kept) {
        // Compares paths as text, without the disk: `work/./a` lies in `work`, `work/sub/a` does
        // not.
        if (fs::path(path).parent_path().lexically_normal() == parent) {
            out.push_back(path);
        }
    }
    return out;
}

void WorkSaver::forget(const std::string& path)
{
    // The timer may go on with nothing kept; its next `retry` then cancels it.
    _kept.erase(path);
}

bool WorkSaver::retry()
{
    for (auto it = _kept.begin(); it != _kept.end();) {
        try {
            platform::writeWhole(it->first, it->second, "WorkSaver.retry()");
            // Logged before the erase, which ends the life of `it->first`.
            base::log::info("WorkSaver: " + it->first + " saved at last");
            it = _kept.erase(it);
        } catch (const base::Error&) {
            ++it;  // Still refused: said once already, tried again later.
        }
    }
    if (_kept.empty() && _timer != 0 && platform::hasDevice()) {
        platform::device().timers().cancel(_timer);
        _timer = 0;
    }
    return _kept.empty();
}

void WorkSaver::schedule()
{
    if (_timer == 0) {
        _timer = platform::device().timers().every(kRetrySeconds, base::Task(this, [this] { retry(); }));
    }
}

void WorkSaver::alert()
{
    if (_alertOpen) {
        return;
    }
    _alertOpen = true;
    platform::journal::note("alert", std::to_string(kFailedAlert));
    velbric::tools::Alerts::show(
        {.id = kFailedAlert, .title = "ERROR", .message = menu::Texts().save_error(), .button = "OK"},
        base::Task(this, [this] { _alertOpen = false; }));
}

bool WorkSaver::saveWork(const std::string& path, std::vector<std::uint8_t> bytes, std::string_view who)
{
    if (Kidora* game = Kidora::instance()) {
        return game->saver().save(path, std::move(bytes));
    }
    // With no game there is no saver to keep the bytes: false here means that nothing will try
    // again.
    try {
        platform::writeWhole(path, bytes, who);
        return true;
    } catch (const base::Error& e) {
        base::log::error(e.what());
        return false;
    }
}

const std::vector<std::uint8_t>* WorkSaver::keptWork(const std::string& path)
{
    const Kidora* game = Kidora::instance();
    return game != nullptr ? game->saver().kept(path) : nullptr;
}

bool WorkSaver::workExists(const std::string& path)
{
    std::error_code error;
    return keptWork(path) != nullptr || fs::is_regular_file(path, error);
}

void WorkSaver::eraseWork(const std::string& path)
{
    // Forgotten first, or a later `retry` would bring the erased file back.
    forgetWork(path);
    std::error_code error;
    fs::remove(path, error);
}

void WorkSaver::forgetWork(const std::string& path, bool folder)
{
    Kidora* game = Kidora::instance();
    if (game == nullptr) {
        return;
    }
    if (!folder) {
        game->saver().forget(path);
        return;
    }
    // `keptIn` returns copies of the paths, so forgetting entries does not disturb this loop.
    for (const std::string& file : game->saver().keptIn(path)) {
        game->saver().forget(file);
    }
}

void WorkSaver::tidy(const std::string& folder, const std::function<bool(std::string_view name)>& scratch)
{
    std::error_code error;
    std::vector<fs::path> leftovers;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        const bool temporary = name.starts_with('.') && name.ends_with(".tmp");
        // `.a.tmp` and `a.part` match, `a.tmp` does not unless `scratch` accepts it; `scratch` may
        // be empty.
        if (temporary || name.ends_with(".part") || (scratch && scratch(name))) {
            leftovers.push_back(it->path());
        }
    }
    // Removed only after the walk, since changing a folder during its iteration leaves unspecified
    // what the iterator sees.
    for (const fs::path& leftover : leftovers) {
        fs::remove(leftover, error);
        base::log::info("WorkSaver: " + leftover.string() + " was left by a save that never ended");
    }
}

void WorkSaver::onDispose()
{
    // A last try as the program ends: what storage still refuses is lost, and was said so.
    retry();
    if (_timer != 0 && platform::hasDevice()) {
        platform::device().timers().cancel(_timer);
    }
    _timer = 0;
}

}  // namespace kidora
