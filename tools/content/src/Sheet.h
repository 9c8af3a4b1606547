#pragma once

// The review sheet of a scene: every picture of the scene drawn on a grid, each with its id
// and size beneath it (once per locale for pictures that carry words), then each font's glyphs.

#include <filesystem>

#include "Model.h"

namespace content {

class FontFaces;
class PictureRenderer;

class Sheet {
public:
    static void write(const Scene& scene, const PictureRenderer& pictures, const FontFaces& faces,
                      const std::filesystem::path& dataDir, const std::filesystem::path& png);
};

}  // namespace content
