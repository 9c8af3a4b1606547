#pragma once

#include <map>
#include <string>

#include "platform/Device.h"

namespace platform {

/// Folders on the local file system and a shared store kept as a small JSON file in private
/// storage. Both devices use it. Owned by its device.
class FileStorage final : public Storage {
public:
    /// Creates the storage and temporary folders when they are missing; throws `base::Error`
    /// when that fails. `size`, when not 0, is the storage's size, as on a small device: its free
    /// space is then what the files in it leave of that size (or the disk's, when less).
    FileStorage(std::string applicationFolder, std::string storageFolder, std::string temporaryFolder,
                std::uint64_t size = 0);

    [[nodiscard]] std::string applicationFolder() const override { return _application; }
    [[nodiscard]] std::string storageFolder() const override { return _storage; }
    [[nodiscard]] std::string temporaryFolder() const override { return _temporary; }
    [[nodiscard]] std::uint64_t freeSpace() const override;
    [[nodiscard]] std::string sharedValue(std::string_view key) const override;
    /// Writes the store at once, through a synced temporary file renamed over the old one.
    void setSharedValue(std::string_view key, std::string_view value) override;

    /// `$XDG_DATA_HOME/kidora`, or `~/.local/share/kidora` when that is not set.
    [[nodiscard]] static std::string defaultStorageFolder();
    /// The folder that holds the running program.
    [[nodiscard]] static std::string programFolder();
    /// The read-only content beside the program: `content/` next to the program's `bin/` folder in
    /// the build tree, `share/kidora/` next to it in an installation, else the program's folder.
    [[nodiscard]] static std::string defaultApplicationFolder();

    /// The shared store's file name in private storage.
    static constexpr const char* kSharedFile = "shared.json";

private:
    void load();

    std::string _application;
    std::string _storage;
    std::string _temporary;
    std::uint64_t _size;
    std::map<std::string, std::string, std::less<>> _shared;
};

}  // namespace platform
