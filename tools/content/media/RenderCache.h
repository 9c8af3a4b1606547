#pragma once

// The cache of rendered media, keyed by a hash of everything that goes into a render (the description, the
// sources it reads and the renderer's version). A hit costs a stat; a miss renders into a scratch file that is
// renamed into place, so parallel builds never see half a file. One per render call.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "Media.h"

namespace content::media {

/// A stable 128-bit hash, as 32 hex digits.
std::string contentHash(const std::string& bytes);

/// The hash of a file's bytes ("" when it does not exist).
std::string fileHash(const std::filesystem::path& file);

class RenderCache {
public:
    /// `kind` names the sub-folder ("voice", "tune", ...); `key` is the canonical description.
    RenderCache(const RenderOptions& options, const std::string& kind, const nlohmann::json& key,
                const std::string& extension);

    const std::filesystem::path& file() const { return _file; }
    bool hit() const;
    nlohmann::json facts() const;

    /// Where to write the render before `store`.
    const std::filesystem::path& scratch() const { return _scratch; }
    /// Moves the scratch file into place with its facts (duration, sections, ...).
    void store(const nlohmann::json& facts) const;

private:
    std::filesystem::path _file;
    std::filesystem::path _facts;
    std::filesystem::path _scratch;
};

}  // namespace content::media
