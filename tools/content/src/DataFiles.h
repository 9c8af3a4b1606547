#pragma once

// The files a scene source names (an include, an SVG layer, a plain file): a bare file name is
// read beside the source that names it; a name with folders is read from the root of the data
// (`shared/menu/_menu.yaml`), so that a shared file has one name in every scene file; `..` and
// absolute names are errors. Owned by the scene reader, for one scene.

#include <filesystem>
#include <string>

#include "SourceContext.h"

namespace content {

class DataFiles {
public:
    explicit DataFiles(std::filesystem::path root);

    /// The file that `file` includes as `rel`.
    std::filesystem::path included(const std::filesystem::path& file, const std::string& rel, const SourceContext& c,
                                   const YAML::Node& item) const;
    /// A picture or file the source in `c` names, as the build reads it (from the working folder,
    /// the name that the pictures' cache keys hold).
    std::string data(const std::string& rel, const SourceContext& c, const YAML::Node& item) const;

private:
    /// `root` is the data's root as `file` is written.
    static std::filesystem::path named(const std::filesystem::path& file, const std::filesystem::path& root,
                                       const std::string& rel, const SourceContext& c, const YAML::Node& item,
                                       const char* example);

    std::filesystem::path _root;
    std::filesystem::path _shownRoot;  // the data's root from the working folder, as the sources' names are shown
};

}  // namespace content
