#pragma once

// A video's props, its actors' held things and a cast picture's held or worn thing may name a
// library icon (`icon: hammer`, `holds: {icon: hammer}`, `wears: {icon: billed-cap}`) instead of an
// SVG file: the icon is written once into a folder of the cache and the entry handed on to the
// renderer names that file. Used by the scene builder and the picture sheet.

#include <filesystem>
#include <nlohmann/json.hpp>

#include "Diagnostic.h"

namespace content {

class IconLibrary;

class IconFiles {
public:
    /// The entry with every library icon that it names as a held, worn or video prop thing
    /// replaced by that icon's SVG file, written once into `folder`.
    static nlohmann::ordered_json withIconFiles(nlohmann::ordered_json entry, const IconLibrary& icons,
                                                const std::filesystem::path& folder, const Where& where);
};

}  // namespace content
