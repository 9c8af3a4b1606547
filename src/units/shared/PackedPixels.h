#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "units/shared/ByteFields.h"

namespace units::shared {

/// A picture as our stored files keep it: `width` x `height` pixels, 0xAARRGGBB, rows from the top.
struct PackedPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

/// Writes a picture as u16 width, u16 height, u32 packed length and the raw DEFLATE of the pixels
/// (4 bytes each: blue, green, red, alpha). Throws `base::ArgumentError` for a side outside 1 to
/// `maxSide` or pixels that do not fill the picture.
void writePackedPixels(ByteWriter& out, const PackedPixels& picture, int maxSide);
/// Reads what `writePackedPixels` wrote, refusing a side outside 1 to `maxSide` and pixels that do
/// not inflate to exactly the picture, without inflating more than the picture holds.
[[nodiscard]] PackedPixels readPackedPixels(ByteReader& in, int maxSide, const char* who);

}  // namespace units::shared
