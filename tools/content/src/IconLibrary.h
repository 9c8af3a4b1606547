#pragma once

// The library icons: the installed icon sets, looked up by name. An icon named without a set
// comes from the first set that has it. Loaded lazily, once per process; thread-safe.

#include <filesystem>
#include <string>
#include <vector>

#include "Diagnostic.h"

namespace content {

class IconLibrary {
public:
    /// `materials` holds node_modules with the icon sets.
    explicit IconLibrary(std::filesystem::path materials);

    /// The icon as a standalone SVG document; an unknown icon is an error naming close names.
    std::string svg(const std::string& name, const Where& where) const;
    /// The SVG files and versions the icons come from, for the cache key.
    std::string version() const;

private:
    std::filesystem::path _materials;
};

}  // namespace content
