/*
 * Keeps the application's folders and a small store of shared strings, saved as one JSON file in
 * the storage folder. The constructor creates the folders and then loads the store into memory;
 * reads are answered from there, and each change writes the whole file anew. The static functions
 * work out default folders from the environment and the program's own location.
 */
#include "platform/FileStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "base/Error.h"
#include "base/Log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

void makeFolder(const std::string& folder, const char* what)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Creating a folder that already exists is not an error, so the outcome is judged by whether a
    // folder is there at the end.
    if (ec || !fs::is_directory(folder)) {
        throw base::Error("FileStorage.FileStorage()", std::string("Cannot create the ") + what + " folder",
                          folder + (ec ? ": " + ec.message() : std::string()));
    }
}

/// Writes `text` to `path` so that a reader sees the old file or the whole new one, never a part.
bool writeSafely(const fs::path& path, const std::string& text)
{
    // The temporary file lies in the same folder, since a rename replaces its target in one step
    // only within one file system.
    const fs::path temporary = path.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write may take only part of the text, so the loop goes on from `done`. Stopping early
        // leaves `done` short, which counts as a failure below.
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // The data is synced before the rename, so that a crash cannot leave the final name on
    // contents that never reached the disk. The file is closed even when this fails.
    const bool synced = done == text.size() && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (synced && closed && ::rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    std::error_code ec;
    fs::remove(temporary, ec);  // A part of the new file is no use to anyone.
    return false;
}

}  // namespace

FileStorage::FileStorage(std::string applicationFolder, std::string storageFolder, std::string temporaryFolder,
                         std::uint64_t size)
    : _application(std::move(applicationFolder)),
      _storage(std::move(storageFolder)),
      _temporary(std::move(temporaryFolder)),
      _size(size)
{
    // The folders must exist before `load`, which reads from the storage folder.
    makeFolder(_storage, "storage");
    makeFolder(_temporary, "temporary");
    load();
}

void FileStorage::load()
{
    const fs::path path = fs::path(_storage) / kSharedFile;
    std::ifstream in(path);
    // No file yet, as on a first run, simply leaves the store empty.
    if (!in) {
        return;
    }
    // A damaged store is started afresh: it holds only hints such as a permission once refused.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        base::log::warning("FileStorage: ignoring a damaged " + path.string());
        return;
    }
    // Values that are not strings are skipped, and so disappear from the file at the next
    // `setSharedValue`, which writes only what is in memory.
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            _shared[key] = value.get<std::string>();
        }
    }
}

std::uint64_t FileStorage::freeSpace() const
{
    std::error_code ec;
    const fs::space_info space = fs::space(_storage, ec);
    // When the disk cannot be queried, the answer is 0 rather than an error.
    std::uint64_t free = ec ? 0 : space.available;
    // A size of 0 means no quota, and the folder is not walked.
    if (_size != 0) {
        std::uint64_t used = 0;
        for (auto it = fs::recursive_directory_iterator(_storage, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->is_regular_file(ec)) {
                used += it->file_size(ec);
            }
        }
        // The smaller of disk space and remaining quota counts: with a size of 100, 30 used and 50
        // free on disk, the result is 50. Usage at or above the size gives 0 instead of wrapping
        // the unsigned subtraction.
        free = std::min(free, used < _size ? _size - used : 0);
    }
    return free;
}

std::string FileStorage::sharedValue(std::string_view key) const
{
    const auto it = _shared.find(key);
    return it == _shared.end() ? std::string() : it->second;
}

void FileStorage::setSharedValue(std::string_view key, std::string_view value)
{
    _shared[std::string(key)] = std::string(value);
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [k, v] : _shared) {
        json[k] = v;
    }
    const fs::path path = fs::path(_storage) / kSharedFile;
    if (!writeSafely(path, json.dump())) {
        throw base::Error("FileStorage.setSharedValue()", "Cannot write the shared store", path.string());
    }
}

std::string FileStorage::defaultStorageFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative `XDG_DATA_HOME` is ignored like an unset one, so the folder does not depend on
    // where the program was started.
    if (data != nullptr && data[0] == '/') {
        return (fs::path(data) / "kidora").string();
    }
    const char* home = std::getenv("HOME");
    const fs::path base = (home != nullptr && home[0] != '\0') ? fs::path(home) : fs::temp_directory_path();
    return (base / ".local" / "share" / "kidora").string();
}

std::string FileStorage::programFolder()
{
    std::error_code ec;
    // The link names the running executable whatever the current folder is; that folder serves
    // only when the link cannot be read.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path().string() : exe.parent_path().string();
}

std::string FileStorage::defaultApplicationFolder()
{
    const fs::path program = programFolder();
    std::error_code ec;
    // Only a program in a folder named `bin` looks beside it: `/opt/app/bin` tries
    // `/opt/app/content`, then `/opt/app/share/kidora`, and falls back to `bin` itself.
    if (program.filename() != "bin") {
        return program.string();
    }
    // The build tree keeps its content beside bin/; an installed program finds it in share/.
    for (const fs::path& candidate : {program.parent_path() / "content", program.parent_path() / "share" / "kidora"}) {
        if (fs::is_directory(candidate, ec)) {
            return candidate.string();
        }
    }
    return program.string();
}

}  // namespace platform
