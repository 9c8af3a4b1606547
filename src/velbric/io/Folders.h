#pragma once

#include <string>

namespace velbric::io {

/// Where scene files are found: the read-only application folder (the launcher's screens) and the
/// private storage folder (unpacked units). The start-up of the engine sets them from the device;
/// until then both are the current folder.
class Folders {
public:
    static void set(std::string applicationFolder, std::string storageFolder);
    [[nodiscard]] static const std::string& application();
    [[nodiscard]] static const std::string& storage();
};

}  // namespace velbric::io
