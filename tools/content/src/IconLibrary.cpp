/*
 * Finds an icon by name in the installed sets and wraps its body into a complete SVG document.
 * Each set is parsed on first use and kept in a process-wide cache, which all library objects
 * share. A lookup tries the sets in order, follows aliases within a set and collects similar names
 * on the way, so that a failed search can suggest them. The version string is read from the
 * package files separately, without loading the icons.
 */
#include "IconLibrary.h"

#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

namespace content {

namespace {

// The order is the precedence for names without a set, so changing it can change which drawing a
// plain name gives.
constexpr const char* kSets[] = {"noto", "fluent-emoji-flat"};

struct IconSet {
    nlohmann::json icons, aliases;
    int width = 16, height = 16;
    std::string version;
};

std::mutex gMutex;
std::map<std::string, IconSet> gSets;

const IconSet& load(const std::filesystem::path& materials, const std::string& name)
{
    // Held while parsing too, so a second thread waits for the set instead of reading it again. A
    // failed load stores nothing, and the next call tries anew.
    std::lock_guard lock(gMutex);
    auto key = materials.string() + "|" + name;
    if (auto it = gSets.find(key); it != gSets.end()) {
        return it->second;
    }
    auto dir = materials / "node_modules" / "@iconify-json" / name;
    std::ifstream in(dir / "icons.json");
    if (!in) {
        throw ContentError(Where{(dir / "icons.json").string()},
                           "icon set not installed: build the content target, which installs the materials");
    }
    auto j = nlohmann::json::parse(in);
    IconSet set;
    set.icons = j.value("icons", nlohmann::json::object());
    set.aliases = j.value("aliases", nlohmann::json::object());
    set.width = j.value("width", 16);
    set.height = j.value("height", 16);
    std::ifstream pkg(dir / "package.json");
    if (pkg) {
        set.version = nlohmann::json::parse(pkg).value("version", "");
    }
    // The reference stays valid after the lock is gone: map entries do not move when others are
    // added, and none is removed here.
    return gSets.emplace(key, std::move(set)).first->second;
}

}  // namespace

IconLibrary::IconLibrary(std::filesystem::path materials) : _materials(std::move(materials)) {}

std::string IconLibrary::svg(const std::string& name, const Where& where) const
{
    std::string setName, icon = name;
    // "noto:hammer" searches only noto for "hammer"; "hammer" alone, or with an empty set name,
    // searches all sets.
    if (auto colon = name.find(':'); colon != std::string::npos) {
        setName = name.substr(0, colon), icon = name.substr(colon + 1);
    }
    std::vector<std::string> sets;
    if (setName.empty()) {
        sets.assign(std::begin(kSets), std::end(kSets));
    } else {
        sets.push_back(setName);
    }
    std::string near;
    for (auto& s : sets) {
        if (std::find(std::begin(kSets), std::end(kSets), s) == std::end(kSets)) {
            throw ContentError(where, "unknown icon set '" + s + "': expected noto or fluent-emoji-flat");
        }
        auto& set = load(_materials, s);
        std::string resolved = icon;
        int width = set.width, height = set.height;
        // Four steps at most, so aliases that point at each other end the search. A size given by
        // an alias replaces the set's, and a size on the icon itself, read below, replaces both.
        for (int depth = 0; depth < 4 && !set.icons.contains(resolved) && set.aliases.contains(resolved); ++depth) {
            auto& alias = set.aliases[resolved];
            width = alias.value("width", width), height = alias.value("height", height);
            resolved = alias.value("parent", "");
        }
        if (set.icons.contains(resolved)) {
            auto& body = set.icons[resolved];
            width = body.value("width", width), height = body.value("height", height);
            return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                   "viewBox=\"" +
                   std::to_string(body.value("left", 0)) + " " + std::to_string(body.value("top", 0)) + " " +
                   std::to_string(width) + " " + std::to_string(height) + "\" width=\"" + std::to_string(width) +
                   "\" height=\"" + std::to_string(height) + "\">" + body.value("body", "") + "</svg>";
        }
        for (auto& [k, v] : set.icons.items()) {
            // Matches either way round, so "hammers" also suggests "hammer". The length is tested
            // before adding, so the last name may run past 120 characters.
            if (near.size() < 120 && (k.find(icon) != std::string::npos || icon.find(k) != std::string::npos)) {
                near += near.empty() ? "" : ", ";
                near += s;
                near += ':';
                near += k;
            }
        }
    }
    throw ContentError(where, "unknown icon '" + name + "'" +
                                  (near.empty() ? ": draw it as our own SVG" : ": close names are " + near));
}

std::string IconLibrary::version() const
{
    // The parts join as name@version; in the fixed order of the sets, which keeps the result
    // stable. A set that is not installed is left out without an error.
    std::string v;
    for (auto& s : kSets) {
        std::ifstream pkg(_materials / "node_modules" / "@iconify-json" / s / "package.json");
        if (pkg) {
            v += std::string(s) + "@" + nlohmann::json::parse(pkg).value("version", "") + ";";
        }
    }
    return v;
}

}  // namespace content
