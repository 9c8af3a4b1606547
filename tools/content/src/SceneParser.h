#pragma once

// Reads one scene source (YAML) with its includes into a Scene: the files and their top keys here,
// each table's entries by the readers of pictures, media entries and node trees, then the tables
// put in order and their names checked across them. Owns nothing beyond the call. Every fault is
// a ContentError naming the file and line and what was expected.

#include <filesystem>

#include "Model.h"

namespace content {

class SceneParser {
public:
    /// `dataRoot` is the folder that mirrors the built tree; `file` a .yaml below it.
    static Scene parse(const std::filesystem::path& dataRoot, const std::filesystem::path& file);
};

}  // namespace content
