#include "kidora/menu/UnitInstaller.h"

#include <filesystem>

#include "base/Error.h"
#include "base/Log.h"
#include "kidora/menu/Texts.h"
#include "platform/Device.h"
#include "platform/Journal.h"
#include "platform/Media.h"
#include "velbric/tools/Alerts.h"

namespace kidora::menu {
namespace {

namespace fs = std::filesystem;

std::string unitName(int unit)
{
    return "unit" + std::to_string(unit);
}

}  // namespace

int UnitInstaller::Progress::percent() const
{
    if (total == 0) {
        return 0;
    }
    const double fraction = static_cast<double>(received) / static_cast<double>(total);
    return static_cast<int>(fraction * 100.0);
}

UnitInstaller::UnitInstaller(Options options) : _options(std::move(options))
{
    if (_options.storageFolder.empty()) {
        _options.storageFolder = platform::device().storage().storageFolder();
    }
    std::error_code ec;
    for (int unit = 0; unit < kUnits; ++unit) {
        // A staging folder left by a run that ended while unpacking never counts; clear it.
        fs::remove_all(staging(unit), ec);
        _jobs[static_cast<std::size_t>(unit)].state = installed(unit) ? UnitState::Installed : UnitState::NotInstalled;
    }
}

void UnitInstaller::onDispose()
{
    if (platform::hasMedia()) {
        for (auto& j : _jobs) {
            if (j.transfer != 0) {
                platform::media().http().cancel(j.transfer);
            }
            if (j.extraction != 0) {
                platform::media().zip().cancel(j.extraction);
            }
        }
    }
}

UnitInstaller::Job& UnitInstaller::job(int unit)
{
    if (unit < 0 || unit >= kUnits) {
        throw base::RangeError("UnitInstaller.job()", "no unit " + std::to_string(unit));
    }
    return _jobs[static_cast<std::size_t>(unit)];
}

const UnitInstaller::Job& UnitInstaller::job(int unit) const
{
    return const_cast<UnitInstaller*>(this)->job(unit);
}

UnitState UnitInstaller::state(int unit) const
{
    return job(unit).state;
}

UnitInstaller::Progress UnitInstaller::progress(int unit) const
{
    return job(unit).progress;
}

bool UnitInstaller::installed(int unit) const
{
    std::error_code ec;
    return fs::is_directory(folder(unit), ec);
}

std::string UnitInstaller::folder(int unit) const
{
    return (fs::path(_options.storageFolder) / unitName(unit)).string();
}

std::string UnitInstaller::archive(int unit) const
{
    return (fs::path(_options.storageFolder) / (unitName(unit) + ".zip")).string();
}

std::string UnitInstaller::staging(int unit) const
{
    return (fs::path(_options.storageFolder) / ("." + unitName(unit) + ".staging")).string();
}

void UnitInstaller::set(int unit, UnitState state)
{
    job(unit).state = state;
    _changes.emit(unit);
}

void UnitInstaller::download(int unit)
{
    Job& j = job(unit);
    if (j.state != UnitState::NotInstalled || installed(unit)) {
        return;
    }
    j.progress = {};
    const std::string url = _options.contentServer + "/data/" + unitName(unit) + ".zip";
    platform::Http::Handlers handlers{
        .progress = {this,
                     [this, unit](std::uint64_t received, std::uint64_t total) {
                         job(unit).progress = {received, total};
                         _changes.emit(unit);
                     }},
        .complete = {this,
                     [this, unit] {
                         Job& done = job(unit);
                         done.transfer = 0;
                         if (done.progress.total != 0) {
                             done.progress.received = done.progress.total;
                         }
                         set(unit, UnitState::Downloaded);
                         platform::device().timers().after(kUnpackDelay,
                                                           base::Task(this, [this, unit] { unpack(unit); }));
                     }},
        .failure = {this,
                    [this, unit](platform::HttpFailure, const std::string& detail) {
                        job(unit).transfer = 0;
                        fail(unit, detail);
                    }},
    };
    j.state = UnitState::Downloading;
    j.transfer = platform::media().http().download(url, archive(unit), std::move(handlers));
    _changes.emit(unit);
}

void UnitInstaller::cancel(int unit)
{
    Job& j = job(unit);
    if (j.state != UnitState::Downloading) {
        return;
    }
    platform::media().http().cancel(j.transfer);
    j.transfer = 0;
    j.progress = {};
    set(unit, UnitState::NotInstalled);
}

void UnitInstaller::unpack(int unit)
{
    set(unit, UnitState::Installing);
    // The worker stages, moves the unit in place and deletes the staging folder and the archive:
    // with an archive of hundreds of megabytes that file work would hold frames.
    job(unit).extraction = platform::media().zip().extract(
        {.archive = archive(unit),
         .folder = staging(unit),
         .root = unitName(unit),
         .spaceLimit = _options.spaceLimit,
         .installTo = folder(unit)},
        {this, [this, unit](bool ok, const std::string& error) { unpacked(unit, ok, error); }});
}

void UnitInstaller::unpacked(int unit, bool ok, const std::string& error)
{
    job(unit).extraction = 0;
    if (!ok || !installed(unit)) {
        fail(unit, error);
        return;
    }
    set(unit, UnitState::Installed);
}

void UnitInstaller::fail(int unit, const std::string& why)
{
    base::log::info("unit " + std::to_string(unit) + " not installed: " + why);
    job(unit).progress = {};
    set(unit, installed(unit) ? UnitState::Installed : UnitState::NotInstalled);
    platform::journal::note("alert", std::to_string(kFailedAlert));
    velbric::tools::Alerts::show(
        {.id = kFailedAlert, .title = "ERROR", .message = Texts().download_error(), .button = "OK"},
        base::Task(this, [] {}));
}

bool UnitInstaller::uninstall(int unit)
{
    Job& j = job(unit);
    if (j.state != UnitState::Installed || !installed(unit)) {
        return false;
    }
    if (_options.removeFolder) {
        (void)_options.removeFolder(folder(unit));
    } else {
        std::error_code ec;
        fs::remove_all(folder(unit), ec);
    }
    if (installed(unit)) {
        return false;
    }
    set(unit, UnitState::NotInstalled);
    return true;
}

}  // namespace kidora::menu
