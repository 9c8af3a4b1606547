#pragma once

// The review sheet of a scene: every picture of the scene drawn on a grid, each with its id
// and size beneath it, one row block per locale for pictures that carry words.

#include <filesystem>

#include "Model.h"

namespace content {

class PictureRenderer;

class Sheet {
public:
    static void write(const Scene& scene, const PictureRenderer& pictures, const std::filesystem::path& png);
};

}  // namespace content
