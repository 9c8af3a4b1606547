/*
 * Turns the file names written in scene sources into paths. Both public lookups share one rule and
 * differ in the root they pass: includes use the root as given, pictures and files the root
 * relative to the working folder, worked out once at construction.
 */
#include "DataFiles.h"

#include <algorithm>

namespace content {

namespace fs = std::filesystem;

DataFiles::DataFiles(fs::path root) : _root(std::move(root)), _shownRoot(fs::relative(_root, fs::current_path())) {}

fs::path DataFiles::named(const fs::path& file, const fs::path& root, const std::string& rel, const SourceContext& c,
                          const YAML::Node& item, const char* example)
{
    const fs::path name(rel);
    if (!name.has_parent_path()) {
        return file.parent_path() / name;
    }
    if (name.is_absolute() || std::find(name.begin(), name.end(), fs::path("..")) != name.end()) {
        c.fail(item, std::string("expected a file named from the root of the data, such as ") + example + ": " + rel);
    }
    return root / name;
}

fs::path DataFiles::included(const fs::path& file, const std::string& rel, const SourceContext& c,
                             const YAML::Node& item) const
{
    return named(file, _root, rel, c, item, "shared/menu/_menu.yaml");
}

std::string DataFiles::data(const std::string& rel, const SourceContext& c, const YAML::Node& item) const
{
    // Normalised so that different spellings, such as "shared/./star.svg" and "shared/star.svg",
    // end up as one name.
    return named(c.file, _shownRoot, rel, c, item, "shared/stickers/star.svg").lexically_normal().string();
}

}  // namespace content
