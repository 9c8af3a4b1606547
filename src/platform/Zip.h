#pragma once

#include <cstdint>
#include <string>

#include "base/Bound.h"

namespace platform {

/// How an extraction ended. `Archive`: the archive is damaged, is not the one published, or
/// breaks a rule below. `Disk`: the storage has no room for it or cannot be written. `Stopped`:
/// cancelled, or the program ended.
enum class ZipFailure : std::uint8_t { None, Archive, Disk, Stopped };

/// Unpacks zip archives on a worker and reports the end between frames. An archive is untrusted:
/// it is refused whole, before anything is written, when an entry has an absolute path, a ".."
/// part, a backslash, or is a link, when an entry does not lie below the `root` folder (a file
/// named `root` does not), when there is no entry in `root` at all, when an entry is a file where
/// another entry needs a folder, when its entries would unpack to more than `unpackLimit` or take
/// more than the space allowed, or when it has more than `kMaxEntries` entries. While writing, no
/// entry may inflate beyond its declared size, and the bytes written, counted as they go, may pass
/// neither limit. An extraction may also put what it unpacked in place and
/// clear up after itself, all on the worker, so that the application's thread does no file work
/// of its size. Owned by the device's media; reached through
/// `platform::media().zip()`.
class Zip {
public:
    using Id = std::uint64_t;

    struct Job {
        std::string archive;  ///< The zip file.
        std::string folder;   ///< Where its entries go, each at its own path; created if missing.
        std::string root;     ///< The one top folder that every entry must lie in, e.g. "unit3".
        /// The bytes the entries may take; 0: the free space of the folder's disk.
        std::uint64_t spaceLimit = 0;
        /// The most that the entries may unpack to in all, whatever the disk has: past it the
        /// archive is not the one published (`Archive`). 0: only the space counts.
        std::uint64_t unpackLimit = 0;
        /// When set, `folder` is a staging folder: it is emptied before the first entry, and once
        /// every entry was written its `root` is renamed to this path (on the same disk), in place
        /// of whatever stands there, file or folder, which is removed only then. Then, whatever
        /// the outcome but a stop, the staging folder and the archive are deleted.
        std::string installTo{};
        /// The archive's SHA-256 in lower-case hex, when the catalogue publishes one: an archive
        /// with another digest is refused before it is opened. Empty: not checked.
        std::string sha256{};
    };
    /// Called once with `ZipFailure::None` when every entry was written; `error` says why not.
    using Done = base::Bound<void(ZipFailure failure, const std::string& error)>;

    /// The most entries an archive may have: a unit has a few thousand files, and each entry
    /// costs a file on the disk however small it is.
    static constexpr std::uint64_t kMaxEntries = 50000;

    virtual ~Zip() = default;
    virtual Id extract(Job job, Done done) = 0;
    /// Stops an extraction between entries; its callback is dropped. What was written stays.
    virtual void cancel(Id id) = 0;
    [[nodiscard]] virtual std::size_t active() const = 0;
    /// Delivers the ends of extractions. Called by the device between frames.
    virtual void pump() = 0;
};

}  // namespace platform
