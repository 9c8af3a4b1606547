#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "velbric/support/ByteWriter.h"

namespace test_files {

struct RegionSpec {
    int x, y, w, h;
};
struct PageSpec {
    std::string file;
    std::vector<RegionSpec> regions;
};
struct FrameSpec {
    int page, region, offsetX, offsetY;
};
struct ListSpec {
    std::string name;
    std::vector<FrameSpec> frames;
};

/// An atlas description, field by field as its format gives it.
inline ByteWriter atlasDescription(const std::vector<PageSpec>& pages, const std::vector<ListSpec>& lists)
{
    ByteWriter w;
    w.u8('A').u8('T').u8('L').u8(1).u8(0);  // the head, skipped by the reader
    w.u16(static_cast<unsigned>(pages.size()));
    for (const auto& page : pages) {
        w.str(page.file).u16(static_cast<unsigned>(page.regions.size()));
        for (const auto& r : page.regions) {
            w.u16(r.x).u16(r.y).u16(r.w).u16(r.h);
        }
    }
    w.u16(static_cast<unsigned>(lists.size()));
    for (const auto& list : lists) {
        w.str(list.name).u16(static_cast<unsigned>(list.frames.size()));
        for (const auto& f : list.frames) {
            w.u16(f.page).u16(f.region).i16(f.offsetX).i16(f.offsetY);
        }
    }
    return w;
}

/// Pixels as a picture file stores them: blue, green, red, alpha per pixel; the value of pixel
/// (x, y) is `0xFF000000 | (y << 8) | x` so tests can tell where a copy came from.
inline std::vector<std::uint8_t> pixelBytes(int width, int height)
{
    std::vector<std::uint8_t> b;
    b.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = 0xFF000000U | (static_cast<std::uint32_t>(y & 0xFF) << 8) | (x & 0xFF);
            b.push_back(argb & 0xFF);
            b.push_back((argb >> 8) & 0xFF);
            b.push_back((argb >> 16) & 0xFF);
            b.push_back(argb >> 24);
        }
    }
    return b;
}

inline std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& b, int code)
{
    return code == 1 ? deflateRaw(b) : code == 2 ? lzmaAlone(b) : b;
}

struct MaskSpec {
    int w, h;
    std::vector<std::uint8_t> cells;
};

/// A page image file: head, pixels, optional masks (one per region), mip levels.
inline ByteWriter pageImage(int width, int height, int code, const std::vector<MaskSpec>& masks = {}, int shift = 0,
                            int mipLevels = 0)
{
    ByteWriter w;
    w.u16(width).u16(height).u8(code).block(compress(pixelBytes(width, height), code));
    w.u8(masks.empty() ? 0 : 1);
    if (!masks.empty()) {
        w.u8(shift);
        for (const auto& m : masks) {
            w.u16(m.w).u16(m.h).block(compress(m.cells, code));
        }
    }
    w.u8(mipLevels);
    int mw = width;
    int mh = height;
    for (int i = 0; i < mipLevels; ++i) {
        mw = std::max(mw / 2, 1);
        mh = std::max(mh / 2, 1);
        w.block(compress(pixelBytes(mw, mh), code));
    }
    return w;
}

/// A raw image file.
inline ByteWriter rawImage(int width, int height, int code)
{
    ByteWriter w;
    w.u16(width).u16(height).u8(code).block(compress(pixelBytes(width, height), code));
    return w;
}

/// A font file whose codes first..last all have `advance`, with one glyph frame per code on a
/// single page "glyphs.png" of 1024 x height pixels.
inline ByteWriter fontFile(int height, int first, int last, int advance, bool antialias = true)
{
    ByteWriter w;
    w.u16(height).u16(height - 4).u16(4).u16(first).u16(last);
    std::vector<RegionSpec> regions;
    ListSpec glyphs{"glyphs", {}};
    for (int c = first; c <= last; ++c) {
        w.u16(advance);
        regions.push_back({(c - first) * advance % 1000, 0, advance, height});
        glyphs.frames.push_back({0, c - first, 0, 0});
    }
    w.u8(antialias ? 1 : 0);
    w.append(atlasDescription({{"glyphs.png", regions}}, {glyphs}));
    return w;
}

}  // namespace test_files
