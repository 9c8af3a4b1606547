#pragma once

// Reads one scene source (YAML) with its includes into a Scene. Owns nothing beyond the call.
// Every fault is a ContentError naming the file and line and what was expected.

#include <filesystem>

#include "Model.h"

namespace content {

class SceneParser {
public:
    /// `dataRoot` is the folder that mirrors the built tree; `file` a .yaml below it.
    static Scene parse(const std::filesystem::path& dataRoot, const std::filesystem::path& file);

    /// Expands an id pattern: "{clown,cowboy}_{hat,shirt}" gives clown_hat, clown_shirt,
    /// cowboy_hat, cowboy_shirt, with the chosen alternatives as captures $1, $2.
    struct Expansion {
        std::string id;
        std::vector<std::string> captures;
    };
    static std::vector<Expansion> expand(const std::string& pattern, const Where& where);

    /// Named alignments ("center", "top_left", ...) and numbers.
    static int parseAlign(const std::string& text, const Where& where);
    static std::uint32_t parseColor(const std::string& text, const Where& where);
};

}  // namespace content
