/*
 * Carries each unit's content from the server to a folder on disk, with one job per unit.
 * download() has the index read first, transfer() streams the archive, and after a short delay
 * unpack() hands it to the zip worker, whose answer unpacked() turns into Installed or a call of
 * fail(). The later steps run from callbacks that carry the unit's number and look its job up
 * again. Whether a unit is installed is decided by its folder on disk, and the job's state follows
 * that. A non-zero transfer or extraction id marks work still running, so each ending clears its
 * id.
 */
#include "kidora/menu/UnitInstaller.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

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

// The base of the unit's folder, archive, staging folder, address on the server and key in the
// index: 3 gives "unit3". A change here would leave units already on disk unseen.
std::string unitName(int unit)
{
    return "unit" + std::to_string(unit);
}

}  // namespace

int UnitInstaller::Progress::percent() const
{
    // Without an announced length there is nothing to divide by. With one, the cast cuts the
    // fraction off: 1 of 3 bytes gives 33.
    if (total == 0) {
        return 0;
    }
    const double fraction = static_cast<double>(received) / static_cast<double>(total);
    return static_cast<int>(fraction * 100.0);
}

UnitInstaller::UnitInstaller(Options options) : _options(std::move(options))
{
    const std::string device = platform::device().storage().storageFolder();
    if (_options.storageFolder.empty()) {
        _options.storageFolder = device;
    }
    // Compares the paths as text, without asking the file system: "/a/./b" equals "/a/b", but a
    // symbolic link to the device's folder counts as another folder. The result decides who
    // measures the free space, see spaceLimit().
    _deviceStorage = fs::path(_options.storageFolder).lexically_normal() == fs::path(device).lexically_normal();
    // Shared by the removals below and never looked at: a file that is not there, or cannot be
    // removed, must not stop the start.
    std::error_code ec;
    for (int unit = 0; unit < kUnits; ++unit) {
        // A staging folder or an archive left by a run that ended while downloading or
        // unpacking never counts, and an archive holds up to hundreds of megabytes: clear both.
        fs::remove_all(staging(unit), ec);
        fs::remove_all(staging(unit) + ".old", ec);  // What an install had moved aside.
        fs::remove(archive(unit), ec);
        _jobs[static_cast<std::size_t>(unit)].state = installed(unit) ? UnitState::Installed : UnitState::NotInstalled;
    }
}

void UnitInstaller::onDispose()
{
    // Stops what could still call back into this object. The jobs' states stay as they are and no
    // change is sent.
    if (platform::hasMedia()) {
        if (_index != 0) {
            platform::media().http().cancel(_index);
        }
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
    // Checked before the cast, which would turn -1 into a huge index. The path methods and
    // installed() do not pass through here and take any number.
    if (unit < 0 || unit >= kUnits) {
        throw base::RangeError("UnitInstaller.job()", "no unit " + std::to_string(unit));
    }
    return _jobs[static_cast<std::size_t>(unit)];
}

const UnitInstaller::Job& UnitInstaller::job(int unit) const
{
    // The cast is sound because the other overload changes nothing itself and the result is handed
    // out as const.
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
    // With an error code, a missing or unreadable folder answers false instead of throwing.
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
    // The state is stored before the signal, so a listener that calls state() finds the new one.
    // Callers settle the job's other fields first for the same reason.
    job(unit).state = state;
    _changes.emit(unit);
}

void UnitInstaller::download(int unit)
{
    Job& j = job(unit);
    // The folder is asked as well as the state, so a unit folder that appeared on disk since the
    // start is not downloaded over.
    if (j.state != UnitState::NotInstalled || installed(unit)) {
        return;
    }
    j.progress = {};
    // Set directly and not through set(), so that the start of a download is announced once, at
    // the end, when it is known whether it waits.
    j.state = UnitState::Downloading;
    if (!_indexRead) {
        readIndex();
    }
    // The archive's size, digest and unpacked total are the index's: taken before it answers,
    // an archive that it refuses would be installed on the limits of a catalogue that says nothing.
    j.waiting = readingIndex();
    // When readIndex() had nothing to ask, no answer will come to release the job, so the transfer
    // starts at once. A unit also waits when the index is being read again.
    if (!j.waiting) {
        transfer(unit);
    }
    _changes.emit(unit);
}

void UnitInstaller::transfer(int unit)
{
    Job& j = job(unit);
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
                         // Brings percent() to 100 even if the last progress report came short of
                         // the end. With no announced length the total stays 0, and so does the
                         // percentage.
                         if (done.progress.total != 0) {
                             done.progress.received = done.progress.total;
                         }
                         set(unit, UnitState::Downloaded);
                         // During the delay the unit stays Downloaded. download(), cancel() and
                         // uninstall() each require another state, so none of them can touch the
                         // archive before unpack() runs.
                         platform::device().timers().after(kUnpackDelay,
                                                           base::Task(this, [this, unit] { unpack(unit); }));
                     }},
        .failure = {this,
                    [this, unit](platform::HttpFailure failure, const std::string& detail) {
                        job(unit).transfer = 0;
                        fail(unit, detail, failure == platform::HttpFailure::Disk);
                    }},
    };
    // A published size of 40000000 is the limit itself; with 0 the limit is 512 MiB, 536870912
    // bytes.
    const std::uint64_t most = j.published.bytes != 0 ? j.published.bytes : kUnpublishedLimit;
    j.transfer = platform::media().http().download(url, archive(unit), most, std::move(handlers));
}

void UnitInstaller::readIndex()
{
    // One index transfer at a time, since all of them would write to the same temporary file.
    if (_index != 0 || _options.contentServer.empty() || !platform::hasMedia()) {
        return;
    }
    const std::string path = platform::device().storage().temporaryFolder() + "/units.json";
    _index =
        platform::media().http().download(_options.contentServer + "/data/units.json", path, kMaxIndexBytes,
                                          {.complete = base::Bound<void()>(this, [this, path] { indexEnded(path); }),
                                           .failure = base::Bound<void(platform::HttpFailure, const std::string&)>(
                                               this, [this](platform::HttpFailure, const std::string& detail) {
                                                   base::log::info("the archives' sizes are not published: " + detail);
                                                   indexEnded({});
                                               })});
}

void UnitInstaller::indexEnded(const std::string& path)
{
    // Cleared first, so that readingIndex() is false for the transfers and listeners reached below
    // and a new reading can be started.
    _index = 0;
    bool answered = false;
    if (!path.empty()) {
        try {
            std::ifstream in(path);
            const nlohmann::json index = nlohmann::json::parse(in);
            // Everything is read into a local array and handed to the jobs only at the end, so an
            // exception on the way leaves the earlier values whole.
            std::array<Published, kUnits> read{};
            for (int unit = 0; unit < kUnits; ++unit) {
                const std::string key = unitName(unit) + ".zip";
                Published& p = read[static_cast<std::size_t>(unit)];
                // For unit 3 the keys are "unit3.zip", "unit3.zip.sha256" and
                // "unit3.zip.unpacked". A negative, fractional or quoted size is passed over and
                // the field stays 0.
                if (index.contains(key) && index[key].is_number_unsigned()) {
                    p.bytes = index[key].get<std::uint64_t>();
                }
                // The digest and the unpacked total beside the size; an index from before them has
                // neither, and the installer then keeps to its own limits.
                if (const std::string digest = key + ".sha256"; index.contains(digest) && index[digest].is_string()) {
                    p.sha256 = index[digest].get<std::string>();
                }
                if (const std::string unpacked = key + ".unpacked";
                    index.contains(unpacked) && index[unpacked].is_number_unsigned()) {
                    p.unpacked = index[unpacked].get<std::uint64_t>();
                }
            }
            // Replaces the values of every unit, those given through expect() included; a unit
            // that the index does not list goes back to 0 and an empty digest.
            for (int unit = 0; unit < kUnits; ++unit) {
                job(unit).published = std::move(read[static_cast<std::size_t>(unit)]);
            }
            _indexRead = true;
            answered = true;
        } catch (const std::exception& e) {
            // _indexRead stays false here, so the next download asks for the index again.
            base::log::info(std::string("the archives' sizes cannot be read: ") + e.what());
        }
        std::error_code ec;
        fs::remove(path, ec);
    }
    // Runs whether the index was read or not, or the waiting units would stay in Downloading. It
    // comes after the new values are in place because transfer() takes its size limit from them.
    for (int unit = 0; unit < kUnits; ++unit) {
        Job& j = job(unit);
        if (j.waiting) {
            j.waiting = false;
            transfer(unit);
        }
    }
    if (answered) {
        _indexReadSignal.emit();
    }
}

void UnitInstaller::cancel(int unit)
{
    Job& j = job(unit);
    // Downloading covers both a running transfer and a unit that waits for the index; for the
    // latter, clearing `waiting` is what keeps indexEnded() from starting it.
    if (j.state != UnitState::Downloading) {
        return;
    }
    if (j.transfer != 0) {
        platform::media().http().cancel(j.transfer);
    }
    j.transfer = 0;
    j.waiting = false;
    j.progress = {};
    removeArchive(unit);
    set(unit, UnitState::NotInstalled);
}

// Two limits go to the worker: the room in storage, and what the archive may unpack to. The folder
// is the final one only through `installTo`; the entries go to the staging folder.
void UnitInstaller::unpack(int unit)
{
    set(unit, UnitState::Installing);
    // The worker stages, moves the unit in place and deletes the staging folder and the archive:
    // with an archive of hundreds of megabytes that file work would hold frames.
    job(unit).extraction = platform::media().zip().extract(
        {.archive = archive(unit),
         .folder = staging(unit),
         .root = unitName(unit),
         .spaceLimit = spaceLimit(),
         .unpackLimit = job(unit).published.unpacked != 0 ? job(unit).published.unpacked : kUnpublishedLimit,
         .installTo = folder(unit),
         .sha256 = job(unit).published.sha256},
        {this,
         [this, unit](platform::ZipFailure failure, const std::string& error) { unpacked(unit, failure, error); }});
}

// 0 leaves the measuring to the worker, so a device with no free byte must answer 1 instead, or
// its full storage would be taken for an unmeasured one.
std::uint64_t UnitInstaller::spaceLimit() const
{
    if (_options.spaceLimit != 0) {
        return _options.spaceLimit;
    }
    // The device's storage knows its own free space; any other folder is measured by the worker.
    return _deviceStorage ? std::max<std::uint64_t>(1, platform::device().storage().freeSpace()) : 0;
}

void UnitInstaller::expect(int unit, Published published)
{
    // The size counts when the transfer starts, the digest and the unpacked total only when the
    // unpacking does, so a call between the two still changes the latter.
    job(unit).published = std::move(published);
}

void UnitInstaller::unpacked(int unit, platform::ZipFailure failure, const std::string& error)
{
    job(unit).extraction = 0;
    // A report without failure is not enough: the folder must also be there, or the unit would be
    // called Installed with nothing to open.
    if (failure != platform::ZipFailure::None || !installed(unit)) {
        fail(unit, error, failure == platform::ZipFailure::Disk);
        return;
    }
    set(unit, UnitState::Installed);
}

void UnitInstaller::fail(int unit, const std::string& why, bool storage)
{
    base::log::info("unit " + std::to_string(unit) + " not installed: " + why);
    // Progress and archive are cleared before the state is sent, and the alert comes last, so the
    // unit can be downloaded again by the time it is shown.
    job(unit).progress = {};
    removeArchive(unit);
    set(unit, installed(unit) ? UnitState::Installed : UnitState::NotInstalled);
    // The download alert asks to check the connection: for a disk that is full or refuses to be
    // written that would send the grown-up the wrong way.
    const int id = storage ? kStorageAlert : kFailedAlert;
    platform::journal::note("alert", std::to_string(id));
    velbric::tools::Alerts::show({.id = id,
                                  .title = "ERROR",
                                  .message = storage ? Texts().storage_error() : Texts().download_error(),
                                  .button = "OK"},
                                 base::Task(this, [] {}));
}

void UnitInstaller::removeArchive(int unit) const
{
    // A transfer still running after its cancel writes on into the unlinked file, which goes
    // with its last byte; the next download of the unit makes a new one.
    std::error_code ec;
    fs::remove(archive(unit), ec);
}

bool UnitInstaller::uninstall(int unit)
{
    Job& j = job(unit);
    if (j.state != UnitState::Installed || !installed(unit)) {
        return false;
    }
    // The function's own answer is dropped; the look at the disk below decides for both ways of
    // removing.
    if (_options.removeFolder) {
        (void)_options.removeFolder(folder(unit));
    } else {
        std::error_code ec;
        fs::remove_all(folder(unit), ec);
    }
    // A folder that is still there keeps the unit Installed, with no change sent, so the removal
    // can be tried again.
    if (installed(unit)) {
        return false;
    }
    set(unit, UnitState::NotInstalled);
    return true;
}

}  // namespace kidora::menu
