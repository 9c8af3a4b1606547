/*
 * Saves pictures as PNG files below the user's pictures folder, which is looked up again for each
 * picture. `add` picks a free name, writes the encoded picture to a hidden partial file and
 * renames it once the bytes are written and synced. If one of these file steps fails, it removes
 * the partial file, logs a warning and gives an empty string.
 */
#include "platform/sdl/XdgPhotoLibrary.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "base/Log.h"

namespace fs = std::filesystem;

namespace platform::sdl {

namespace {

fs::path home()
{
    const char* h = std::getenv("HOME");
    return h != nullptr && *h != '\0' ? fs::path(h) : fs::temp_directory_path();
}

/// XDG_PICTURES_DIR from the user's folder names: a line `XDG_PICTURES_DIR="$HOME/Pictures"`.
fs::path picturesFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path file =
        (config != nullptr && *config != '\0' ? fs::path(config) : home() / ".config") / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
        // An empty line already fails the prefix test, so `back()` is not reached on an empty
        // string.
        if (!line.starts_with(key) || line.back() != '"') {
            continue;
        }
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.starts_with("$HOME")) {
            // `$HOME/Pictures` leaves `/Pictures` after five characters. Joining an absolute path
            // would discard the home folder, so the leading slash is removed first.
            return home() / fs::path(value.substr(5)).relative_path();
        }
        if (fs::path(value).is_absolute()) {
            return value;
        }
    }
    return home() / "Pictures";
}

}  // namespace

std::string XdgPhotoLibrary::folder()
{
    return (picturesFolder() / "Kidora").string();
}

bool XdgPhotoLibrary::canAdd() const
{
    return true;  // The folder is made on the first picture.
}

std::string XdgPhotoLibrary::add(const Pixels& picture)
{
    const fs::path dir = folder();
    std::error_code ec;
    // The error is not looked at here: without the folder, opening the partial file fails and is
    // reported below.
    fs::create_directories(dir, ec);
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "story-%Y%m%d-%H%M%S", &local);
    fs::path target = dir / (std::string(stamp) + ".png");
    // Pictures saved within the same second get `-2`, `-3` and so on.
    for (int n = 2; fs::exists(target, ec); ++n) {
        target = dir / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    const std::vector<std::uint8_t> png = encodePng(picture);
    // In the same folder as the target, so that the rename stays within one filesystem.
    const fs::path partial = dir / ("." + target.filename().string() + ".part");
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    std::size_t done = 0;
    while (ok && done < png.size()) {
        // A write may take only part of the data, so the loop goes on from `done`.
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    // Synced before the rename, so that the final name does not appear ahead of its data.
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    ok = ok && ::rename(partial.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(partial.c_str());
        base::log::warning("The picture could not be saved in " + dir.string());
        return {};
    }
    return target.filename().string();
}

}  // namespace platform::sdl
