#pragma once

// The sequence states written `{repeat: picture, lasts: sound}`, filled once the scene's sounds
// are rendered: the picture as many times as it takes to play for as long as the sound in its
// longest locale, at the engine's twelve frames a second and the picture's and sequence's speeds.
// Used by the scene builder before it writes the scene file.

#include <map>
#include <string>
#include <vector>

#include "FilmEntry.h"
#include "MediaRegistry.h"
#include "Model.h"

namespace content {

class LastingStates {
public:
    /// The scene with every such state filled (`lengths` by locale; `casts` the rendered cast
    /// pictures, by animation). A scene without one is returned as it is.
    static Scene filled(const Scene& scene, const std::map<std::string, Lengths>& lengths,
                        const std::vector<MediaResult>& casts);
};

}  // namespace content
