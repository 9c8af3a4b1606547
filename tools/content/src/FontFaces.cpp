#include "FontFaces.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

namespace content {

namespace {

std::mutex gMutex;

struct Family {
    const char* name;
    const char* pango;
};

// Free faces only: Andika and DejaVu come as Debian packages, Fredoka from the materials.
constexpr Family kFamilies[] = {
    {"Andika", "Andika"},
    {"Rounded", "Fredoka"},
    {"Condensed", "DejaVu Sans Condensed"},
    {"Mono", "DejaVu Sans Mono"},
};

}  // namespace

FontFaces::FontFaces(std::filesystem::path materials) : _materials(std::move(materials)) {}

std::string FontFaces::pangoFamily(const std::string& family, const Where& where) const
{
    for (auto& f : kFamilies) {
        if (family == f.name) {
            return f.pango;
        }
    }
    throw ContentError(where, "unknown font family '" + family + "': expected Andika, Rounded, Condensed or Mono");
}

std::string FontFaces::version(const std::string& family) const
{
    if (family != "Rounded") {
        return "";
    }
    std::ifstream pkg(_materials / "node_modules" / "@fontsource" / "fredoka" / "package.json");
    try {
        return pkg ? "fredoka@" + nlohmann::json::parse(pkg).value("version", "") : "fredoka missing";
    } catch (const nlohmann::json::exception&) {
        return "fredoka unreadable";
    }
}

std::mutex& FontFaces::lock()
{
    static std::mutex mutex;
    return mutex;
}

PangoFontMap* FontFaces::fontMap() const
{
    // One font map for the process, used under `lock()`: Pango's maps are not to be shared
    // between threads, and words are a small part of what the workers draw.
    std::lock_guard guard(gMutex);
    static auto* maps = new std::map<std::string, PangoFontMap*>;  // lives as long as the process
    auto& map = (*maps)[_materials.string()];
    if (!map) {
        FcConfig* config = FcInitLoadConfigAndFonts();
        auto fredoka = _materials / "node_modules" / "@fontsource" / "fredoka" / "files";
        for (auto* weight : {"400", "600"}) {
            auto file = fredoka / (std::string("fredoka-latin-") + weight + "-normal.woff");
            FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
        }
        map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        FcConfigDestroy(config);
    }
    return map;
}

}  // namespace content
