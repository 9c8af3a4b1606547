#pragma once

// Writes the scene file of one Scene: every table in the order of the model, node records with
// their class fields, the whole compressed as one raw DEFLATE stream.

#include "Bytes.h"
#include "Model.h"

namespace content {

/// What the builders made of the tables, in the tables' order: file paths relative to the
/// scene file's folder, per locale, and what the media renderers measured.
struct BuiltTables {
    std::vector<Localized> atlasFiles;
    std::vector<int> animationFrameLists;  // frame list index of each animation in its atlas
    std::vector<int> animationPivotX, animationPivotY;
    std::vector<std::string> fontFiles;
    struct Video {
        Localized files;
        struct Meta {
            int width = 0, height = 0, fps = 0;
            double seconds = 0;
            std::vector<std::pair<std::string, std::pair<double, double>>> sections;
        };
        std::map<std::string, Meta> meta;
    };
    std::vector<Video> videos;
    struct Audio {
        Localized files;
        std::map<std::string, double> seconds;
    };
    std::vector<Audio> audios;
    std::vector<Localized> files;
};

class SceneWriter {
public:
    /// The inflated bytes; `compressed` gives the file as the engine reads it.
    static Bytes write(const Scene& scene, const BuiltTables& built);
    static Bytes compressed(const Scene& scene, const BuiltTables& built) { return deflateRaw(write(scene, built)); }

    /// The qualified class that a node record names.
    static std::string recordClass(const Scene& scene, const NodeSpec& node, const std::string& path, bool reference);
    /// The package of generated layout classes: <bindings package>.<class in lower case>_layouts.
    static std::string layoutPackage(const Scene& scene);
};

}  // namespace content
