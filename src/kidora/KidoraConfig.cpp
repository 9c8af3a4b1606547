/*
 * Keeps the two settings in one small binary file. `load` reads it whole and takes it apart;
 * `save` builds the same bytes and puts them in place by a rename. What goes wrong in reading or
 * writing is logged, not passed to the caller. For "es" with audio on, the file is the five bytes
 * 00 02 65 73 01. `load` has to come before the first `save`, or the defaults replace what was
 * stored.
 */
#include "kidora/KidoraConfig.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "base/Error.h"
#include "base/Log.h"
#include "platform/Device.h"

namespace kidora {

namespace {

/// The longest file that the settings can be: a locale of 65535 bytes, its length and the flag.
constexpr std::size_t kMostBytes = 2 + 0xFFFF + 1;

/// The bytes of the settings file. Anything that is not a regular file (a pipe, a device, a
/// folder) is damaged settings, found without waiting on it: opening a pipe that nobody writes
/// would hold the start for ever.
std::vector<unsigned char> readSettings(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error(std::string("cannot open: ") + std::strerror(errno));
    }
    struct stat info {};
    // Failures are collected here instead of thrown, so that the descriptor is closed before the
    // one throw below.
    std::string why;
    std::vector<unsigned char> bytes;
    if (::fstat(fd, &info) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        why = "not a regular file";
    } else {
        bytes.resize(kMostBytes);
        std::size_t got = 0;
        // One read may bring fewer bytes than asked, so it repeats until the end of the file (0),
        // an error or a full buffer; an interrupting signal only means trying again.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                why = std::strerror(errno);
            }
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    if (!why.empty()) {
        throw std::runtime_error("cannot read: " + why);
    }
    return bytes;
}

}  // namespace

KidoraConfig::KidoraConfig() : KidoraConfig(platform::device().storage().storageFolder()) {}

KidoraConfig::KidoraConfig(const std::string& folder) : _path((std::filesystem::path(folder) / kFileName).string()) {}

void KidoraConfig::load()
{
    std::error_code ec;
    // On a first start there is no file and the fields keep their defaults; a failed check counts
    // as no file too.
    if (!std::filesystem::exists(_path, ec)) {
        return;
    }
    try {
        const std::vector<unsigned char> bytes = readSettings(_path);
        if (bytes.size() < 2) {
            throw std::runtime_error("no locale length");
        }
        const std::size_t length = (std::size_t{bytes[0]} << 8U) | bytes[1];
        if (bytes.size() < 2 + length) {
            throw std::runtime_error("the locale is cut short");
        }
        // Taken before the flag is checked: 00 02 65 73 has length 2 and 4 bytes, so the locale
        // becomes "es", then 4 < 5 throws and `_audio` stays as it was.
        _locale.assign(bytes.begin() + 2, bytes.begin() + static_cast<std::ptrdiff_t>(2 + length));
        if (bytes.size() < 3 + length) {
            throw std::runtime_error("no audio flag");
        }
        _audio = bytes[2 + length] != 0;
    } catch (const std::exception& error) {
        base::log::warning("KidoraConfig.load(): The settings cannot be read - " + _path + ": " + error.what() +
                           "; the defaults are used");
        // With the file gone, the next start takes the defaults without this warning. A failed
        // removal is ignored.
        std::filesystem::remove(_path, ec);
    }
    if (_locale != "en" && _locale != "es") {
        _locale = "en";
    }
}

void KidoraConfig::save()
{
    const std::string temporary = _path + ".tmp";
    try {
        if (_locale.size() > 0xFFFF) {
            throw std::runtime_error("the locale is too long");
        }
        std::vector<unsigned char> bytes;
        bytes.push_back(static_cast<unsigned char>(_locale.size() >> 8U));
        bytes.push_back(static_cast<unsigned char>(_locale.size() & 0xFFU));
        bytes.insert(bytes.end(), _locale.begin(), _locale.end());
        bytes.push_back(_audio ? 1 : 0);

        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            throw std::runtime_error(std::string("cannot create ") + temporary + ": " + std::strerror(errno));
        }
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        std::string why;
        // A short write counts as a failure. The sync has to come before the rename, or a power
        // cut could leave the settings' name on a file whose bytes never reached the storage.
        if (written != static_cast<ssize_t>(bytes.size())) {
            why = written < 0 ? std::strerror(errno) : "the storage took only a part";
        } else if (::fsync(fd) != 0) {
            why = std::strerror(errno);
        }
        if (::close(fd) != 0 && why.empty()) {
            why = std::strerror(errno);
        }
        if (!why.empty()) {
            throw std::runtime_error("cannot write " + temporary + ": " + why);
        }
        std::filesystem::rename(temporary, _path);
    } catch (const std::exception& error) {
        // The error is built only for its text. The fields in memory keep their values, so a later
        // `save` can try again.
        base::log::error(
            base::Error("KidoraConfig.save()", "Cannot save the settings", _path + ": " + error.what()).what());
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
    }
}

}  // namespace kidora
