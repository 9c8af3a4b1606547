#pragma once

// What a scene's build depends on, as one digest: its sources and includes, the SVGs and plain
// files it names, every file its media entries read, the materials' versions, the writers'
// version and the compiler's own bytes. A scene whose digest is the one of its last build is not built again. Owned by
// the compiler for one build.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "Model.h"
#include "media/Media.h"

namespace content {

class InputDigest {
public:
    InputDigest(std::filesystem::path data, std::filesystem::path materials, std::filesystem::path cacheFolder,
                media::CastRevisions revisions = {}, std::string tool = {});

    std::string scene(const Scene& scene) const;
    /// The files a media entry reads, by their names below the data folder and their bytes: the
    /// same in every checkout, so that a shared cache serves them all. Part of the entry's key.
    std::string reads(const std::string& kind, const std::string& id, const std::string& locale,
                      const nlohmann::ordered_json& entry, const Where& where) const;

private:
    std::filesystem::path _data;
    std::filesystem::path _materials;
    std::filesystem::path _cacheFolder;
    media::CastRevisions _revisions;
    std::string _tool;
};

}  // namespace content
