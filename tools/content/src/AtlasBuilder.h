#pragma once

// Packs pictures into the pages of one texture atlas: trims every frame to its visible pixels,
// lets equal frames share one region (and a figure's mirrored twin its regions, drawn flipped),
// keeps a large picture of one colour as a single pixel that the engine stretches, packs the
// regions onto as few pages as fit, and writes the atlas description, the page images and their
// hit masks in the engine's formats.

#include <string>
#include <vector>

#include "Bytes.h"
#include "Image.h"

namespace content {

struct AtlasOptions {
    int maxPage = 2048;
    int maskShift = 2;
    bool masks = true;
    int padding = 2;
};

/// One frame list: a name and its frames, each a full canvas (untrimmed). A list that shows
/// another list's frames mirrored left to right names it in `mirrorOf` (its index) and keeps its
/// own frames only for their canvas sizes: its frames share that list's regions, flipped.
struct FrameListInput {
    std::string name;
    std::vector<Image> frames;
    int mirrorOf = -1;
};

/// A frame's region number in the description has this bit set when the frame shows the region
/// mirrored left to right.
inline constexpr unsigned kMirroredRegion = 0x8000;
/// A region's width in the description has this bit set when the region is all of one colour:
/// its page holds that colour in the one pixel at the region's place, and the engine draws the
/// region's whole size from it.
inline constexpr unsigned kSolidRegion = 0x8000;
/// The least area of a picture of one colour kept as a pixel.
inline constexpr int kSolidArea = 64 * 64;

struct BuiltAtlas {
    Bytes description;             // the whole description, its 5 head bytes included
    std::vector<Bytes> pageFiles;  // in page order
    std::vector<std::string> pageNames;
    std::vector<Image> pages;  // the packed pages, for the sheet
    int regions = 0, frames = 0;
};

class AtlasBuilder {
public:
    /// `pageStem` names the pages: <pageStem>_<n>.pag, relative to the description's folder.
    static BuiltAtlas build(const std::vector<FrameListInput>& lists, const AtlasOptions& options,
                            const std::string& pageStem);

    /// The description bytes alone (5 head bytes first), for fonts that embed it.
    static void writeDescription(ByteWriter& out, const BuiltAtlas& atlas);

    /// A page image file: BGRA pixels compressed with raw DEFLATE, then the masks.
    /// `sizes` gives each region's size where it differs from its box on the page (a region of one
    /// colour, whose box is its pixel); empty when none does.
    static Bytes pageFile(const Image& page, const std::vector<Box>& regions, const AtlasOptions& options,
                          const std::vector<Box>& sizes = {});
    /// A raw image file (single picture, no masks).
    static Bytes rawImageFile(const Image& image);
};

}  // namespace content
