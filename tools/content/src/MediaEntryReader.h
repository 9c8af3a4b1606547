#pragma once

// Reads the media entries of a scene source: its films (`videos`), sounds (`audios`: voice lines,
// effects, music) and files (`files`: copied as they are, a guide drawn from `pdf:`, or one
// picture as a raw image). What the media renderers take is kept as the entry's request, for the
// build to hand on. Owned by the scene reader, for one scene; adds to its tables.

#include <string>

#include "DataFiles.h"
#include "PictureReader.h"
#include "SceneLinks.h"

namespace content {

class MediaEntryReader {
public:
    MediaEntryReader(Scene& scene, const DataFiles& files, SceneLinks& links, PictureReader& pictures);

    void video(const std::string& id, const YAML::Node& n, const SourceContext& c, const Where& w);
    void audio(const std::string& id, const YAML::Node& n, const SourceContext& c, const Where& w);
    void file(const std::string& id, const YAML::Node& n, const SourceContext& c, const Where& w);

private:
    Scene& _scene;
    const DataFiles& _files;
    SceneLinks& _links;
    PictureReader& _pictures;
};

}  // namespace content
