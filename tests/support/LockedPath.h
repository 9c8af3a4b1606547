#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace testing_support {

/// Makes a file or folder unchangeable while it lives, for root too: a file can then be neither
/// deleted nor written, and a folder takes no new entries and loses none. It sets the file
/// system's immutable flag; a user who may not set it gets the folder (or the file's folder)
/// without write permission instead. `held()` is false where neither can be done.
class LockedPath {
public:
    explicit LockedPath(std::filesystem::path path) : _path(std::move(path))
    {
        const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            int flags = 0;
            if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                _flags = flags;
                flags |= FS_IMMUTABLE_FL;
                _immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
            ::close(fd);
        }
        if (!_immutable && ::geteuid() != 0) {
            _folder = std::filesystem::is_directory(_path) ? _path : _path.parent_path();
            std::filesystem::permissions(_folder, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
        }
    }
    LockedPath(const LockedPath&) = delete;
    LockedPath& operator=(const LockedPath&) = delete;
    ~LockedPath() { release(); }

    [[nodiscard]] bool held() const { return _immutable || !_folder.empty(); }

    /// Makes the path changeable again.
    void release()
    {
        if (_immutable) {
            const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::ioctl(fd, FS_IOC_SETFLAGS, &_flags);
                ::close(fd);
            }
            _immutable = false;
        }
        if (!_folder.empty()) {
            std::filesystem::permissions(_folder, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
            _folder.clear();
        }
    }

private:
    std::filesystem::path _path;
    std::filesystem::path _folder;
    int _flags = 0;
    bool _immutable = false;
};

}  // namespace testing_support
