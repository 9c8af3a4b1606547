#pragma once

// An opaque picture as a compressed GPU texture file: S3TC (DXT1) blocks under a small header
// that the engine's compressed textures read ("KTEX", version 1, format 1, width, height, the
// blocks' length, the blocks).

#include "Bytes.h"
#include "Image.h"

namespace content {

/// The picture's width and height must be multiples of 4; its alpha is dropped.
Bytes compressedTextureFile(const Image& image);

}  // namespace content
