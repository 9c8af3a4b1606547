#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/Object.h"
#include "platform/Http.h"
#include "platform/Signal.h"
#include "platform/Zip.h"

namespace kidora::menu {

/// Where one unit's content stands.
enum class UnitState : std::uint8_t { NotInstalled, Downloading, Downloaded, Installing, Installed };

/// Downloads, unpacks and removes the units' content in private storage. Each unit has its own
/// job, so a download or an unpacking belongs to its unit and goes on whatever the catalogue
/// shows; a card reads the state of its own unit and listens to `changes()`. Made once for the
/// run by the application object; the catalogue pages only observe it.
///
/// `unit<N>.zip` is streamed from `<server>/data/unit<N>.zip`, unpacked into a staging folder
/// and renamed to `unit<N>/` only when every entry was written, so a unit folder is always whole:
/// it exists exactly when the unit counts as installed. A failed or cancelled download or
/// unpacking leaves nothing installed and no archive behind, shows alert 335 (337 when storage
/// has no room or takes no writes) and puts the unit back at NotInstalled; archives and staging folders that a run left
/// are cleared at the start. An archive larger than the catalogue publishes, or one that unpacks
/// to more, is stopped as soon as it passes that size (`kUnpublishedLimit` for either when the
/// catalogue gives none), so that no server can fill the storage that holds the child's work.
///
/// What the catalogue publishes comes from the server's index, `<server>/data/units.json`, which
/// the installer reads itself: a download that starts before the index has answered waits for it
/// (in Downloading, its transfer not begun), so that no archive is ever taken on limits that the
/// index would have refused. An index that cannot be read, or fails by the transfer's own time,
/// leaves the installer to its own limits.
class UnitInstaller final : public base::Object {
public:
    static constexpr int kUnits = 15;
    static constexpr int kFailedAlert = 335;
    /// A unit that storage has no room for, or that cannot be written.
    static constexpr int kStorageAlert = 337;
    /// Between the end of the transfer and the start of the unpacking, in seconds.
    static constexpr double kUnpackDelay = 1.0;
    /// What an archive may measure, and unpack to, when the catalogue does not say: the largest
    /// unit unpacks to under 80 MiB.
    static constexpr std::uint64_t kUnpublishedLimit = std::uint64_t{512} << 20;

    struct Options {
        std::string storageFolder;     ///< Empty: the device's private storage.
        std::string contentServer;     ///< Base address, e.g. "file:///opt/kidora" or "https://host".
        std::uint64_t spaceLimit = 0;  ///< Bytes an archive may unpack to; 0: the storage's free space.
        /// Removes a unit folder; returns whether it is gone. Empty: remove it with its contents.
        std::function<bool(const std::string& folder)> removeFolder;
    };
    struct Progress {
        std::uint64_t received = 0;
        std::uint64_t total = 0;  ///< 0 while the server announced no length.
        /// Whole percent, rounded down; 0 while the total is unknown.
        [[nodiscard]] int percent() const;
    };

    explicit UnitInstaller(Options options);

    [[nodiscard]] UnitState state(int unit) const;
    [[nodiscard]] Progress progress(int unit) const;
    [[nodiscard]] bool installed(int unit) const;

    /// What the catalogue publishes of a unit's archive. A field it leaves out stays 0 or empty.
    struct Published {
        std::uint64_t bytes = 0;     ///< The archive's size; the download stops past it.
        std::uint64_t unpacked = 0;  ///< What its entries add up to; the unpacking stops past it.
        /// The archive's SHA-256 (lower-case hex), checked before it is unpacked.
        std::string sha256{};
    };
    /// Takes what the catalogue publishes of the unit's archive, for its next download.
    void expect(int unit, Published published);
    /// What is known of what the catalogue publishes of the unit's archive.
    [[nodiscard]] const Published& published(int unit) const { return job(unit).published; }
    /// Asks the server for its index, unless it is being asked already; every download asks for
    /// it too until it has been read once. Without a server or a network there is none to ask.
    void readIndex();
    /// Whether the index is being asked for: downloads started meanwhile wait for its answer.
    [[nodiscard]] bool readingIndex() const { return _index != 0; }
    /// The most that the index may measure: fifteen archives take a few hundred bytes.
    static constexpr std::uint64_t kMaxIndexBytes = std::uint64_t{1} << 20;
    /// Starts the download of a unit that is not installed and has no job; otherwise nothing.
    void download(int unit);
    /// Stops a unit's download and deletes its partial archive. Once unpacking has begun the job
    /// runs to its end.
    void cancel(int unit);
    /// Removes an installed unit's folder and nothing else beside it. Returns whether the
    /// folder is gone; when it is not, the unit stays installed.
    bool uninstall(int unit);

    /// The base address the archives come from.
    [[nodiscard]] const std::string& contentServer() const { return _options.contentServer; }
    [[nodiscard]] std::string folder(int unit) const;
    [[nodiscard]] std::string archive(int unit) const;
    [[nodiscard]] std::string staging(int unit) const;

    /// Sent with the unit's number whenever its state or progress changes.
    platform::Signal<int>& changes() { return _changes; }
    /// Sent when an index has been read: what the catalogue publishes of the archives is known.
    platform::Signal<>& indexRead() { return _indexReadSignal; }

protected:
    void onDispose() override;

private:
    struct Job {
        UnitState state = UnitState::NotInstalled;
        Progress progress;
        platform::Http::Id transfer = 0;
        platform::Zip::Id extraction = 0;
        Published published;
        bool waiting = false;  ///< Downloading, its transfer held until the index has answered.
    };
    Job& job(int unit);
    [[nodiscard]] const Job& job(int unit) const;
    void set(int unit, UnitState state);
    void transfer(int unit);
    /// The index has answered, read from `path`, or failed (empty `path`): the downloads that
    /// waited for it start.
    void indexEnded(const std::string& path);
    void unpack(int unit);
    void unpacked(int unit, platform::ZipFailure failure, const std::string& error);
    [[nodiscard]] std::uint64_t spaceLimit() const;
    /// `storage`: the storage has no room or takes no writes (alert 337, else 335).
    void fail(int unit, const std::string& why, bool storage);
    void removeArchive(int unit) const;

    Options _options;
    bool _deviceStorage = false;  // The storage folder is the device's own, which knows its free space.
    std::array<Job, kUnits> _jobs{};
    platform::Http::Id _index = 0;  // The transfer of the index while it is asked for.
    bool _indexRead = false;        // An index has been read in this run.
    platform::Signal<int> _changes{"UnitInstaller.changes"};
    platform::Signal<> _indexReadSignal{"UnitInstaller.indexRead"};
};

}  // namespace kidora::menu
