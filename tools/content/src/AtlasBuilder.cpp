/*
 * Turns lists of frames into atlas pages and a binary description in one pass of ordered stages.
 * Frames are first reduced to unique regions, with a reference a frame; mirrored lists then borrow
 * the references of their twins, so they must come second. The regions are placed on shelves,
 * numbered again within their page, and only then copied into page images and written out. Within
 * the build, the vectors of pixels, solid sizes, places and page numbers run in parallel, all
 * indexed by unique region. The functions are static and share no state between calls; the page
 * and raw image writers use the same pixel encoding.
 */
#include "AtlasBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>

namespace content {

namespace {

struct Placed {
    int page = 0;
    Box box;       // on the page
    Image pixels;  // trimmed
};

// How one frame is shown: a region, which other frames may share, and where its top left corner
// lies on the frame's untrimmed canvas.
struct FrameRef {
    int region;  // index into the unique regions
    int offsetX, offsetY;
    bool mirrored = false;
};

std::vector<std::uint8_t> bgra(const Image& image)
{
    std::vector<std::uint8_t> out(image.rgba.size());
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        out[i] = image.rgba[i + 2];
        out[i + 1] = image.rgba[i + 1];
        out[i + 2] = image.rgba[i];
        out[i + 3] = image.rgba[i + 3];
    }
    return out;
}

/// Whether every pixel of `image` is the same, and not transparent.
bool oneColour(const Image& image)
{
    // Testing the first pixel's alpha is enough, since the others must equal that pixel.
    if (image.rgba.size() < 4 || image.rgba[3] == 0) {
        return false;
    }
    for (size_t i = 4; i < image.rgba.size(); i += 4) {
        if (!std::equal(image.rgba.begin(), image.rgba.begin() + 4,
                        image.rgba.begin() + static_cast<std::ptrdiff_t>(i))) {
            return false;
        }
    }
    return true;
}

// The smallest power of two that is at least v, starting from 64: 10 gives 64 and 65 gives 128.
int nextPow2(int v)
{
    int p = 64;
    while (p < v) {
        p *= 2;
    }
    return p;
}

}  // namespace

BuiltAtlas AtlasBuilder::build(const std::vector<FrameListInput>& lists, const AtlasOptions& options,
                               const std::string& pageStem)
{
    // Trim and share equal frames; a large frame of one colour keeps one pixel of it.
    std::vector<Image> unique;
    std::vector<Box> solidSizes;  // by unique region: the size drawn from its pixel, or none
    // From a hash to the regions that have it. The pixels are still compared, so two pictures
    // whose hashes collide stay apart.
    std::map<std::uint64_t, std::vector<int>> byHash;
    std::vector<std::vector<FrameRef>> refs(lists.size());
    for (size_t l = 0; l < lists.size(); ++l) {
        if (lists[l].mirrorOf >= 0) {
            continue;
        }
        for (auto& frame : lists[l].frames) {
            auto box = opaqueBox(frame);
            if (box.width == 0) {
                box = {0, 0, 1, 1};  // an empty frame still has a region to point at
            }
            auto pixels = crop(frame, box);
            Box solid;
            // 64x64 is just large enough and 64x63 is not. The width must stay below kSolidRegion
            // because that bit of the written width is the flag.
            if (pixels.width * pixels.height >= kSolidArea && pixels.width < static_cast<int>(kSolidRegion) &&
                oneColour(pixels)) {
                solid = {0, 0, pixels.width, pixels.height};
                Image pixel(1, 1);
                std::copy_n(pixels.rgba.begin(), 4, pixel.rgba.begin());
                pixels = std::move(pixel);
            }
            Hasher h;
            h.add(static_cast<std::uint64_t>(pixels.width)).add(static_cast<std::uint64_t>(pixels.height));
            h.add(pixels.rgba);
            int region = -1;
            // The drawn size is part of the identity: a 100x100 and a 200x50 picture of one colour
            // both shrink to the same pixel, yet need regions of their own.
            h.add(static_cast<std::uint64_t>(solid.width)).add(static_cast<std::uint64_t>(solid.height));
            for (int candidate : byHash[h.value()]) {
                auto& u = unique[static_cast<size_t>(candidate)];
                const Box& s = solidSizes[static_cast<size_t>(candidate)];
                if (u.width == pixels.width && u.height == pixels.height && u.rgba == pixels.rgba &&
                    s.width == solid.width && s.height == solid.height) {
                    region = candidate;
                }
            }
            if (region < 0) {
                // The index is taken before the pushes, and both vectors grow together so that it
                // fits either. The pixels are moved away here, after their last use.
                region = static_cast<int>(unique.size());
                byHash[h.value()].push_back(region);
                unique.push_back(std::move(pixels));
                solidSizes.push_back(solid);
            }
            // The offset belongs to the frame, not the region, so equal pictures at different
            // places on their canvases can share one.
            refs[l].push_back({region, box.x, box.y});
        }
    }
    // A mirrored twin: each frame is its twin's region flipped about the canvas's middle.
    for (size_t l = 0; l < lists.size(); ++l) {
        const int twin = lists[l].mirrorOf;
        if (twin < 0) {
            continue;
        }
        // The twin must be an ordinary list, because only those have their references filled by
        // now; this also refuses a list that mirrors itself. The frames are paired by index, so
        // the counts must agree.
        if (static_cast<size_t>(twin) >= lists.size() || lists[static_cast<size_t>(twin)].mirrorOf >= 0 ||
            lists[static_cast<size_t>(twin)].frames.size() != lists[l].frames.size()) {
            throw std::runtime_error("'" + lists[l].name + "' cannot mirror a list of other frames");
        }
        const auto& twinFrames = lists[static_cast<size_t>(twin)].frames;
        for (size_t f = 0; f < twinFrames.size(); ++f) {
            const FrameRef& shown = refs[static_cast<size_t>(twin)][f];
            const Box& solid = solidSizes[static_cast<size_t>(shown.region)];
            // A solid region holds one pixel, so its drawn width has to come from its recorded
            // size.
            const int regionWidth = solid.width > 0 ? solid.width : unique[static_cast<size_t>(shown.region)].width;
            // The right margin becomes the left one: a picture 30 wide at offset 10 on a canvas of
            // 100 gets 100 - 10 - 30 = 60.
            refs[l].push_back({shown.region, twinFrames[f].width - shown.offsetX - regionWidth, shown.offsetY, true});
        }
    }

    // Shelf packing, tallest first; the order is fixed by size and then by first use.
    std::vector<int> order(unique.size());
    std::iota(order.begin(), order.end(), 0);
    // Only indexes are sorted, so the region numbers held in the references stay valid.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        auto &A = unique[static_cast<size_t>(a)], &B = unique[static_cast<size_t>(b)];
        return A.height != B.height ? A.height > B.height : A.width > B.width;
    });
    long area = 0;
    int widest = 1;
    for (auto& u : unique) {
        area += static_cast<long>(u.width + options.padding) * (u.height + options.padding);
        widest = std::max(widest, u.width + options.padding);
    }
    // The 5% allows for space lost on the shelves. Ten 100x100 pictures with padding 2 cover
    // 104040, whose root times 1.05 is 338, so the page is 512 wide.
    int pageWidth =
        std::min(options.maxPage,
                 std::max(nextPow2(widest), nextPow2(static_cast<int>(std::sqrt(static_cast<double>(area)) * 1.05))));
    // Past this check a picture fits on an empty shelf of an empty page, which the placing below
    // relies on.
    for (auto& u : unique) {
        if (u.width > options.maxPage || u.height > options.maxPage) {
            throw std::runtime_error("a picture of " + std::to_string(u.width) + "x" + std::to_string(u.height) +
                                     " does not fit a page of " + std::to_string(options.maxPage));
        }
    }
    std::vector<Placed> placed(unique.size());
    // Starting with one page means that an atlas without frames still writes a page, of the least
    // size.
    std::vector<int> pageHeights{0};
    int page = 0, shelfX = 0, shelfY = 0, shelfH = 0;
    for (int r : order) {
        auto& u = unique[static_cast<size_t>(r)];
        if (shelfX + u.width > pageWidth) {
            shelfY += shelfH + options.padding, shelfX = 0, shelfH = 0;
        }
        // Heights only fall along the order, so a page can overflow only where a new shelf starts.
        // Earlier pages are not filled up later.
        if (shelfY + u.height > options.maxPage) {
            ++page, shelfX = 0, shelfY = 0, shelfH = 0;
            pageHeights.push_back(0);
        }
        placed[static_cast<size_t>(r)] = {page, {shelfX, shelfY, u.width, u.height}, {}};
        shelfX += u.width + options.padding;
        shelfH = std::max(shelfH, u.height);
        pageHeights[static_cast<size_t>(page)] = std::max(pageHeights[static_cast<size_t>(page)], shelfY + u.height);
    }

    BuiltAtlas out;
    out.regions = static_cast<int>(unique.size());
    // Regions are numbered per page, in order of first use.
    std::vector<std::vector<int>> pageRegions(pageHeights.size());
    std::vector<int> regionIndex(unique.size());
    for (size_t r = 0; r < unique.size(); ++r) {
        auto p = static_cast<size_t>(placed[r].page);
        // Numbers on a page thus end at 0x7FFF and leave the top bit free for the mirror flag.
        if (pageRegions[p].size() >= kMirroredRegion) {
            throw std::runtime_error("more than " + std::to_string(kMirroredRegion) + " pictures on a page");
        }
        regionIndex[r] = static_cast<int>(pageRegions[p].size());
        pageRegions[p].push_back(static_cast<int>(r));
    }
    // The order of the writes from here on is the file's layout: head, pages with their regions,
    // then lists with their frames. A reader has to follow it step by step.
    ByteWriter d;
    d.bytes(std::vector<std::uint8_t>{'K', 'A', 'T', 'L', 1});
    d.u16(static_cast<unsigned>(pageHeights.size()));
    for (size_t p = 0; p < pageHeights.size(); ++p) {
        // Rounded up to a multiple of 4, and at least 4: a height of 301 becomes 304.
        int h = std::max(4, (pageHeights[p] + 3) / 4 * 4);
        // As wide as its regions reach and the padding beyond them, which keeps a picture's right
        // edge drawn against transparent pixels as before: a picture of the screen's width and its
        // padding had a page twice as wide, half of it never drawn but held by the GPU.
        int used = 0;
        for (int r : pageRegions[p]) {
            const Box& box = placed[static_cast<size_t>(r)].box;
            used = std::max(used, box.x + box.width + options.padding);
        }
        // A picture 1024 wide with padding 2 reaches 1026, so the page becomes 1028 wide where
        // pageWidth is 2048.
        const int w = std::min(pageWidth, std::max(4, (used + 3) / 4 * 4));
        Image img(w, h);
        std::vector<Box> boxes;
        std::vector<Box> sizes;
        for (int r : pageRegions[p]) {
            auto& pl = placed[static_cast<size_t>(r)];
            auto& u = unique[static_cast<size_t>(r)];
            for (int y = 0; y < u.height; ++y) {
                std::copy_n(&u.rgba[static_cast<size_t>(y) * u.width * 4], u.width * 4,
                            &img.rgba[(static_cast<size_t>(pl.box.y + y) * w + pl.box.x) * 4]);
            }
            boxes.push_back(pl.box);
            sizes.push_back(solidSizes[static_cast<size_t>(r)]);
        }
        auto name = pageStem + "_" + std::to_string(p) + ".pag";
        d.str(name);
        d.u16(static_cast<unsigned>(boxes.size()));
        for (size_t r = 0; r < boxes.size(); ++r) {
            const Box& b = boxes[r];
            const Box& solid = sizes[r];
            d.u16(static_cast<unsigned>(b.x)), d.u16(static_cast<unsigned>(b.y));
            if (solid.width > 0) {
                // The drawn size replaces the 1x1 box: 200x50 is written as 0x80C8 and 50.
                d.u16(static_cast<unsigned>(solid.width) | kSolidRegion), d.u16(static_cast<unsigned>(solid.height));
            } else {
                d.u16(static_cast<unsigned>(b.width)), d.u16(static_cast<unsigned>(b.height));
            }
        }
        // Must run before the image is moved into the result below.
        out.pageFiles.push_back(pageFile(img, boxes, options, sizes));
        out.pageNames.push_back(name);
        out.pages.push_back(std::move(img));
    }
    d.u16(static_cast<unsigned>(lists.size()));
    for (size_t l = 0; l < lists.size(); ++l) {
        d.str(lists[l].name);
        d.u16(static_cast<unsigned>(refs[l].size()));
        for (auto& f : refs[l]) {
            auto& pl = placed[static_cast<size_t>(f.region)];
            d.u16(static_cast<unsigned>(pl.page));
            // Region 5 shown mirrored is written as 0x8005.
            d.u16(static_cast<unsigned>(regionIndex[static_cast<size_t>(f.region)]) |
                  (f.mirrored ? kMirroredRegion : 0));
            d.i16(f.offsetX), d.i16(f.offsetY);
            ++out.frames;
        }
    }
    out.description = d.take();
    return out;
}

void AtlasBuilder::writeDescription(ByteWriter& out, const BuiltAtlas& atlas)
{
    out.bytes(atlas.description);
}

Bytes AtlasBuilder::pageFile(const Image& page, const std::vector<Box>& regions, const AtlasOptions& options,
                             const std::vector<Box>& sizes)
{
    ByteWriter w;
    w.u16(static_cast<unsigned>(page.width)), w.u16(static_cast<unsigned>(page.height));
    w.u8(1);
    auto block = deflateRaw(bgra(page));
    // The compressed length goes first, so that a reader can tell where the block ends.
    w.i32(static_cast<std::int32_t>(block.size()));
    w.bytes(block);
    w.u8(options.masks ? 1 : 0);
    if (options.masks) {
        int cell = 1 << options.maskShift;
        w.u8(static_cast<unsigned>(options.maskShift));
        for (size_t r = 0; r < regions.size(); ++r) {
            const Box& b = regions[r];
            // `sizes` may be empty or shorter than `regions`; a region without an entry uses its
            // box.
            const bool solid = r < sizes.size() && sizes[r].width > 0;
            const int width = solid ? sizes[r].width : b.width;
            const int height = solid ? sizes[r].height : b.height;
            // Rounded up so that a partly covered cell counts: with cells of 4 pixels, a width of
            // 10 needs 3.
            int mw = (width + cell - 1) / cell, mh = (height + cell - 1) / cell;
            constexpr std::uint8_t kTouchable = 24;  // faint fringes of a shadow take no touch
            // For a solid region its single pixel decides the whole mask and the loop below is
            // skipped; otherwise the mask starts out untouchable.
            std::vector<std::uint8_t> mask(static_cast<size_t>(mw) * mh, solid && page.alpha(b.x, b.y) >= kTouchable);
            for (int y = 0; y < b.height && !solid; ++y) {
                for (int x = 0; x < b.width; ++x) {
                    if (page.alpha(b.x + x, b.y + y) >= kTouchable) {
                        // One pixel that is opaque enough marks its whole cell, so the touch area
                        // can reach a little past the picture but does not lose thin parts.
                        mask[static_cast<size_t>(y / cell) * mw + x / cell] = 1;
                    }
                }
            }
            w.u16(static_cast<unsigned>(mw)), w.u16(static_cast<unsigned>(mh));
            auto mblock = deflateRaw(mask);
            w.i32(static_cast<std::int32_t>(mblock.size()));
            w.bytes(mblock);
        }
    }
    w.u8(0);  // no mip levels: pictures are drawn at their design size
    return w.take();
}

// Begins like a page file but ends after the pixels, without the mask and mip level bytes, so the
// two formats cannot be read interchangeably.
Bytes AtlasBuilder::rawImageFile(const Image& image)
{
    ByteWriter w;
    w.u16(static_cast<unsigned>(image.width)), w.u16(static_cast<unsigned>(image.height));
    w.u8(1);
    auto block = deflateRaw(bgra(image));
    w.i32(static_cast<std::int32_t>(block.size()));
    w.bytes(block);
    return w.take();
}

}  // namespace content
