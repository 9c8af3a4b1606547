#pragma once

// Reads the pictures of a scene source (`animations`, and a file's `raw:` picture): an icon, SVG,
// shape, text or cast member, or layers of them, in one frame or several, or a cast member's movie
// drawn from its sections (MovieSections), with the picture's size, pivot, speed, atlas and tag.
// Owned by the scene reader, for one scene; adds to its animations.

#include <string>

#include "DataFiles.h"
#include "SceneLinks.h"
#include "TableEntries.h"

namespace content {

class PictureReader {
public:
    PictureReader(Scene& scene, const DataFiles& files, const TableEntries& tables, SceneLinks& links);

    /// Reads the picture `id` and adds it to the scene's animations.
    void read(const std::string& id, const YAML::Node& n, const SourceContext& c, const Where& w);

private:
    Layer layer(const YAML::Node& n, const SourceContext& c) const;

    Scene& _scene;
    const DataFiles& _files;
    const TableEntries& _tables;
    SceneLinks& _links;
};

}  // namespace content
