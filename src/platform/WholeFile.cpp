/*
 * Replaces a file in one step: the bytes go to a hidden neighbour, are synced to the disk, and
 * only then take the real name by a rename. That order in writeWhole keeps a crash from leaving a
 * half-written file under the real name. Once the temporary file is open, a failing step up to the
 * rename removes it and ends in failWrite.
 */
#include "platform/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/Error.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Takes the error code as a value because close and unlink, which callers run first, may overwrite
// errno.
[[noreturn]] void failWrite(std::string_view who, std::string_view what, const std::string& path, int error)
{
    throw base::Error(std::string(who), what, path + ": " + std::strerror(error));
}

void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // Makes the rename last; a file system that cannot sync a folder still renamed.
        ::close(fd);
    }
}

}  // namespace

// For "/data/a.json" gives "/data/.a.json.tmp": the same folder, since a rename cannot cross file
// systems.
std::string temporaryOf(const std::string& path)
{
    const fs::path p(path);
    return (p.parent_path() / ("." + p.filename().string() + ".tmp")).string();
}

void writeWhole(const std::string& path, std::span<const std::uint8_t> bytes, std::string_view who)
{
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        throw base::Error(std::string(who), "Cannot create the folder", folder.string() + ": " + ec.message());
    }
    const std::string temporary = temporaryOf(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        failWrite(who, "Cannot create", temporary, errno);
    }
    // One write may take fewer bytes than offered: of 10000, a first call that takes 4096 leaves
    // 5904 from offset 4096. An empty span skips the loop and yields an empty file.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A return of zero sets no errno, so it is reported as a full disk.
            const int error = n == 0 ? ENOSPC : errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            failWrite(who, "Cannot write", temporary, error);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        failWrite(who, "Cannot sync", temporary, error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        failWrite(who, "Cannot write", temporary, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        failWrite(who, "Cannot rename", path, error);
    }
    syncFolder(folder);
}

}  // namespace platform
