#include "platform/LibZip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string_view>

#include "base/Sha256.h"
#include "platform/SharedLibrary.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

/// The archive library's functions. It is opened by the first unpacking, not linked, so that a
/// start does not load it with the compression and cryptography libraries it brings.
struct ZipFunctions {
    decltype(&::zip_open) open;
    decltype(&::zip_discard) discard;
    decltype(&::zip_get_num_entries) getNumEntries;
    decltype(&::zip_stat_init) statInit;
    decltype(&::zip_stat_index) statIndex;
    decltype(&::zip_file_get_external_attributes) fileGetExternalAttributes;
    decltype(&::zip_fopen_index) fopenIndex;
    decltype(&::zip_fread) fread;
    decltype(&::zip_fclose) fclose;
    decltype(&::zip_strerror) strerror;
    decltype(&::zip_file_strerror) fileStrerror;
    decltype(&::zip_error_init_with_code) errorInitWithCode;
    decltype(&::zip_error_strerror) errorStrerror;
    decltype(&::zip_error_fini) errorFini;
};

ZipFunctions openZip()
{
    const SharedLibrary z(KIDORA_SONAME_ZIP);
    return {
        .open = z.function<decltype(::zip_open)>("zip_open"),
        .discard = z.function<decltype(::zip_discard)>("zip_discard"),
        .getNumEntries = z.function<decltype(::zip_get_num_entries)>("zip_get_num_entries"),
        .statInit = z.function<decltype(::zip_stat_init)>("zip_stat_init"),
        .statIndex = z.function<decltype(::zip_stat_index)>("zip_stat_index"),
        .fileGetExternalAttributes =
            z.function<decltype(::zip_file_get_external_attributes)>("zip_file_get_external_attributes"),
        .fopenIndex = z.function<decltype(::zip_fopen_index)>("zip_fopen_index"),
        .fread = z.function<decltype(::zip_fread)>("zip_fread"),
        .fclose = z.function<decltype(::zip_fclose)>("zip_fclose"),
        .strerror = z.function<decltype(::zip_strerror)>("zip_strerror"),
        .fileStrerror = z.function<decltype(::zip_file_strerror)>("zip_file_strerror"),
        .errorInitWithCode = z.function<decltype(::zip_error_init_with_code)>("zip_error_init_with_code"),
        .errorStrerror = z.function<decltype(::zip_error_strerror)>("zip_error_strerror"),
        .errorFini = z.function<decltype(::zip_error_fini)>("zip_error_fini"),
    };
}

/// The functions; throws `base::Error` "SharedLibrary.open(): Cannot load - <reason>" when the
/// library or one of its functions is missing.
const ZipFunctions& libzip()
{
    return SharedLibrary::opened<&openZip>();
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { libzip().discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { libzip().fclose(entry); }
};

/// Whether `name` is a plain relative path below the folder `root`: `root/` itself or something
/// in it, with no absolute path, drive, backslash, empty, "." or ".." part. A bare `root` would
/// be a file where the unit's folder belongs.
bool insideRoot(std::string_view name, std::string_view root)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.size() <= root.size() || name[root.size()] != '/') {
        return false;
    }
    std::string_view rest = name;
    bool first = true;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (first && part != root) {
            return false;
        }
        first = false;
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    return true;
}

/// Why an unpacking ended, and in words.
struct Outcome {
    ZipFailure failure = ZipFailure::None;
    std::string error;
};

Outcome archiveFault(std::string error)
{
    return {ZipFailure::Archive, std::move(error)};
}

Outcome diskFault(std::string error)
{
    return {ZipFailure::Disk, std::move(error)};
}

/// What the whole archive may unpack to: `space`, the room it may take on the disk, and
/// `published`, what it may hold at most whatever the disk has.
struct Limits {
    std::uint64_t space = 0;
    std::uint64_t published = 0;
};

/// Writes one entry, adding its bytes to `total` as they are written: past either limit, or past
/// the entry's declared `size`, it stops.
Outcome writeEntry(zip_t* archive, zip_uint64_t index, const fs::path& target, zip_uint64_t size, std::uint64_t& total,
                   const Limits& limits)
{
    std::unique_ptr<zip_file_t, EntryCloser> entry(libzip().fopenIndex(archive, index, 0));
    if (!entry) {
        return archiveFault(std::string("cannot read ") + libzip().strerror(archive));
    }
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    std::FILE* out = std::fopen(target.c_str(), "wb");
    if (out == nullptr) {
        return diskFault("cannot create " + target.string());
    }
    std::array<char, std::size_t{64} * 1024> buffer{};
    zip_uint64_t written = 0;
    Outcome outcome;
    while (outcome.failure == ZipFailure::None) {
        const zip_int64_t n = libzip().fread(entry.get(), buffer.data(), buffer.size());
        const auto bytes = static_cast<zip_uint64_t>(n);
        if (n < 0) {
            outcome = archiveFault(std::string("corrupt entry: ") + libzip().fileStrerror(entry.get()));
        } else if (n == 0) {
            break;
        } else if (written + bytes > size) {
            outcome = archiveFault("an entry inflates beyond its declared size");
        } else if (total + bytes > limits.published) {
            outcome = archiveFault("the archive unpacks to more than published");
        } else if (total + bytes > limits.space) {
            outcome = diskFault("the archive unpacks to more than the disk has");
        } else if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), out) != static_cast<std::size_t>(n)) {
            outcome = diskFault("cannot write " + target.string());
        } else {
            written += bytes;
            total += bytes;
        }
    }
    if (outcome.failure == ZipFailure::None && written != size) {
        outcome = archiveFault("an entry is shorter than declared");
    }
    // The whole unit is synced once at the end: a sync for each of thousands of small files
    // would take minutes.
    const bool flushed = std::fflush(out) == 0;
    if ((std::fclose(out) != 0 || !flushed) && outcome.failure == ZipFailure::None) {
        outcome = diskFault("cannot write " + target.string());
    }
    return outcome;
}

/// Makes what was written below `folder` last: the whole file system, in one call.
bool syncTree(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    return synced;
}

/// Puts `from` at `to` in place of whatever stands there (a file, a folder left half way), which
/// goes only once `from` is in its place: moved aside to `aside` first, and back if the move fails.
Outcome replace(const fs::path& from, const fs::path& to, const fs::path& aside)
{
    std::error_code ec;
    fs::remove_all(aside, ec);
    const bool occupied = fs::symlink_status(to, ec).type() != fs::file_type::not_found;
    if (occupied) {
        fs::rename(to, aside, ec);
        if (ec) {
            return diskFault("cannot move aside what stands at " + to.string() + ": " + ec.message());
        }
    }
    fs::rename(from, to, ec);
    if (ec) {
        Outcome failed = diskFault("cannot move the unpacked folder in place: " + ec.message());
        if (occupied) {
            fs::rename(aside, to, ec);
        }
        return failed;
    }
    fs::remove_all(aside, ec);
    return {};
}

Outcome unpackArchive(const Zip::Job& job, const std::atomic<bool>& stop)
{
    try {
        (void)libzip();
    } catch (const base::Error& e) {
        return archiveFault(e.what());
    }
    // An archive other than the one published is refused before anything of it is read.
    if (!job.sha256.empty() && base::Sha256::ofFile(job.archive) != job.sha256) {
        return archiveFault("the archive is not the one published (its digest differs)");
    }
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        libzip().open(job.archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        zip_error_t error;
        libzip().errorInitWithCode(&error, code);
        std::string text = std::string("not a readable archive: ") + libzip().errorStrerror(&error);
        libzip().errorFini(&error);
        return archiveFault(std::move(text));
    }
    const fs::path folder(job.folder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    Limits limits{.space = job.spaceLimit,
                  .published = job.unpackLimit != 0 ? job.unpackLimit : std::numeric_limits<std::uint64_t>::max()};
    if (limits.space == 0) {
        const fs::space_info space = fs::space(folder, ec);
        limits.space = ec ? 0 : space.available;
    }

    // Everything is checked before the first byte is written.
    const zip_int64_t count = libzip().getNumEntries(archive.get(), 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > Zip::kMaxEntries) {
        return archiveFault("the archive has more entries than a unit holds");
    }
    std::uint64_t declared = 0;
    bool rooted = false;
    // Every folder that the entries need, and the files: one name in both would have a file
    // where a folder must go, which no disk could hold.
    std::set<std::string, std::less<>> folders;
    std::set<std::string, std::less<>> files;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        libzip().statInit(&stat);
        if (libzip().statIndex(archive.get(), index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0) {
            return archiveFault("an entry cannot be read");
        }
        const std::string_view name(stat.name);
        if (!insideRoot(name, job.root)) {
            return archiveFault("an entry lies outside " + job.root + "/: " + std::string(name));
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (libzip().fileGetExternalAttributes(archive.get(), index, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            const auto type = (attributes >> 16U) & S_IFMT;
            if (type != 0 && type != S_IFREG && type != S_IFDIR) {
                return archiveFault("an entry is a link or a special file: " + std::string(name));
            }
        }
        rooted = true;
        // An archive that claims more than it may hold is refused as such, before its size is
        // measured against the disk.
        if (stat.size > limits.published || declared > limits.published - stat.size) {
            return archiveFault("the archive unpacks to more than published");
        }
        if (stat.size > limits.space || declared > limits.space - stat.size) {
            return diskFault("the archive needs more space than the disk has");
        }
        declared += stat.size;
        const bool folder = name.back() == '/';
        for (std::size_t slash = name.find('/'); slash != std::string_view::npos && slash + 1 < name.size();
             slash = name.find('/', slash + 1)) {
            folders.emplace(name.substr(0, slash));
        }
        (folder ? folders : files).emplace(folder ? name.substr(0, name.size() - 1) : name);
    }
    if (!rooted) {
        return archiveFault("the archive holds no " + job.root + "/");
    }
    for (const std::string& file : files) {
        if (folders.contains(file)) {
            return archiveFault("an entry is a file where a folder must go: " + file);
        }
    }

    // What the entries declare is only a claim: the bytes are counted again as they are written.
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        if (stop.load(std::memory_order_relaxed)) {
            return {ZipFailure::Stopped, "stopped"};
        }
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        libzip().statInit(&stat);
        libzip().statIndex(archive.get(), index, 0, &stat);
        const std::string_view name(stat.name);
        const fs::path target = folder / fs::path(name);
        if (name.back() == '/') {
            fs::create_directories(target, ec);
            if (ec) {
                return diskFault("cannot create " + target.string());
            }
            continue;
        }
        if (Outcome written = writeEntry(archive.get(), index, target, stat.size, total, limits);
            written.failure != ZipFailure::None) {
            return written;
        }
    }
    if (!syncTree(folder)) {
        return diskFault("cannot sync " + folder.string());
    }
    return {};
}

Outcome installArchive(const Zip::Job& job, const std::atomic<bool>& stop)
{
    if (job.installTo.empty()) {
        return unpackArchive(job, stop);
    }
    std::error_code ec;
    const std::string aside = job.folder + ".old";
    fs::remove_all(job.folder, ec);  // A staging folder left by an earlier try never counts.
    fs::remove_all(aside, ec);
    Outcome outcome = unpackArchive(job, stop);
    if (stop.load(std::memory_order_relaxed)) {
        // What was written stays, as for any stop; the next start clears it.
        return outcome.failure == ZipFailure::None ? Outcome{ZipFailure::Stopped, "stopped"} : outcome;
    }
    if (outcome.failure == ZipFailure::None) {
        outcome = replace(fs::path(job.folder) / job.root, job.installTo, aside);
    }
    fs::remove_all(job.folder, ec);
    fs::remove(job.archive, ec);
    return outcome;
}

}  // namespace

std::string LibZip::unpack(const Job& job, const std::atomic<bool>& stop)
{
    return unpackArchive(job, stop).error;
}

std::string LibZip::install(const Job& job, const std::atomic<bool>& stop)
{
    return installArchive(job, stop).error;
}

LibZip::~LibZip()
{
    for (auto& e : _extractions) {
        e->stop = true;
    }
    for (auto& e : _extractions) {
        if (e->worker.joinable()) {
            e->worker.join();
        }
    }
}

Zip::Id LibZip::extract(Job job, Done done)
{
    auto e = std::make_unique<Extraction>();
    e->id = _next++;
    e->job = std::move(job);
    e->done = std::move(done);
    Extraction& x = *e;
    e->worker = std::thread([&x] {
        const Outcome outcome = installArchive(x.job, x.stop);
        x.failure = outcome.failure;
        x.error = outcome.error;
        x.finished.store(true, std::memory_order_release);
    });
    const Id id = e->id;
    _extractions.push_back(std::move(e));
    return id;
}

void LibZip::cancel(Id id)
{
    for (auto& e : _extractions) {
        if (e->id == id) {
            e->stop = true;
            e->dropped = true;
        }
    }
}

std::size_t LibZip::active() const
{
    return static_cast<std::size_t>(
        std::count_if(_extractions.begin(), _extractions.end(), [](const auto& e) { return !e->dropped; }));
}

void LibZip::pump()
{
    for (std::size_t i = 0; i < _extractions.size();) {
        if (!_extractions[i]->finished.load(std::memory_order_acquire)) {
            ++i;
            continue;
        }
        std::unique_ptr<Extraction> done = std::move(_extractions[i]);
        _extractions.erase(_extractions.begin() + static_cast<std::ptrdiff_t>(i));
        done->worker.join();
        if (!done->dropped) {
            done->done(done->failure, done->error);
        }
    }
}

}  // namespace platform
