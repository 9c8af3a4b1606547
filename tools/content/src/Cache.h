#pragma once

// The media cache: results of slow renders stored by content hash, in a folder outside the work
// tree by default ($KIDORA_CONTENT_CACHE, else $XDG_CACHE_HOME/kidora-content, else
// ~/.cache/kidora-content). Entries are written atomically; concurrent builds may share it.
// A hit renews an entry's time, so that `prune` can drop what no build has asked for lately.

#include <chrono>
#include <cstdint>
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

    struct Pruned {
        std::uintmax_t files = 0, bytes = 0;
    };
    /// Removes the entries (pictures, media, rendered sounds and videos with their facts) that no
    /// build has used for `unused`, and scratch files of interrupted writes older than that. Only
    /// files named as this cache names them are touched; anything else in the folder stays.
    Pruned prune(std::chrono::seconds unused) const;

private:
    std::filesystem::path path(const std::string& key) const;
    std::filesystem::path _folder;
};

}  // namespace content
