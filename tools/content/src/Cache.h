#pragma once

// The media cache: results of slow renders stored by content hash, in a folder outside the work
// tree by default ($KIDORA_CONTENT_CACHE, else $XDG_CACHE_HOME/kidora-content, else
// ~/.cache/kidora-content). Entries are written atomically; concurrent builds may share it.

#include <filesystem>
#include <optional>

#include "Bytes.h"

namespace content {

class Cache {
public:
    explicit Cache(std::filesystem::path folder) : _folder(std::move(folder)) {}
    static std::filesystem::path defaultFolder();

    std::optional<Bytes> get(const std::string& key) const;
    void put(const std::string& key, const Bytes& value) const;
    const std::filesystem::path& folder() const { return _folder; }

private:
    std::filesystem::path path(const std::string& key) const;
    std::filesystem::path _folder;
};

}  // namespace content
