/*
 * Reads page files into pixels, masks and mip levels, and makes from them the bitmap or texture
 * that frames are cut from. The reading is a separate step that can run on a worker, and its
 * result reaches `loadTexture` by one of three routes: a texture uploaded ahead, a reading started
 * earlier, or a read on the spot. Work done ahead sits in two tables keyed by file and shared by
 * all pages; a page that uses an entry takes it out. The tables have no lock, so the calls that
 * touch them must stay on one thread.
 */
#include "velbric/assets/TextureAtlasPage.h"

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "base/Error.h"
#include "platform/WorkerPool.h"
#include "velbric/assets/PagesAhead.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/display/Image.h"
#include "velbric/io/IOUtil.h"

namespace velbric::assets {

namespace {

/// Pages read ahead of their scene data by file; a page of that file takes its reading.
std::map<std::string, std::future<TextureAtlasPage::Pixels>, std::less<>>& readingsAhead()
{
    static std::map<std::string, std::future<TextureAtlasPage::Pixels>, std::less<>> readings;
    return readings;
}

/// Pages read ahead and already made into textures while the start waits (`uploadPagesReadAhead`),
/// by file: the page's masks and sizes (its pixels gone into the texture) and the texture.
struct Uploaded {
    // The level count is stored apart because the mip pixels are dropped after the upload, and
    // their number with them.
    TextureAtlasPage::Pixels page;
    int levels = 0;
    base::Ref<render::Texture> texture;
};
std::map<std::string, Uploaded, std::less<>>& uploadedAhead()
{
    static std::map<std::string, Uploaded, std::less<>> uploaded;
    return uploaded;
}

/// A page's texture, with its mip levels. The pixels come multiplied by alpha already, so the
/// upload takes them as they are.
base::Ref<render::Texture> makeTexture(const TextureAtlasPage::Pixels& page)
{
    const bool mipmaps = !page.mips.empty();
    auto texture = render::Texture::empty(page.width, page.height, {.premultipliedAlpha = true, .mipmaps = mipmaps});
    auto& concrete = texture->base();
    concrete.upload(page.pixels, 0);
    for (std::size_t i = 0; i < page.mips.size(); ++i) {
        // Level 0 is the full-size image, so the first stored mip goes to level 1.
        concrete.upload(page.mips[i], static_cast<int>(i) + 1);
    }
    return texture;
}

/// The same, the pixels taken and sent on the renderer's upload worker.
base::Ref<render::Texture> makeTextureAside(TextureAtlasPage::Pixels& page)
{
    auto texture =
        render::Texture::empty(page.width, page.height, {.premultipliedAlpha = true, .mipmaps = !page.mips.empty()});
    std::vector<std::vector<std::uint8_t>> levels;
    levels.reserve(page.mips.size() + 1);
    // A position in this list is the mip level, so the full-size pixels must come first. The
    // buffers are moved out: the page keeps its sizes and masks but no pixels.
    levels.push_back(std::move(page.pixels));
    for (auto& mip : page.mips) {
        levels.push_back(std::move(mip));
    }
    texture->base().uploadAside(std::move(levels));
    return texture;
}

std::string where(const TextureAtlasPage& page)
{
    const TextureAtlas* atlas = page.atlas();
    return (atlas != nullptr ? atlas->id() : std::string("?")) + " - " + page.file();
}

// Stored pixels are blue, green, red, alpha, not multiplied; textures take red, green, blue,
// alpha with colour multiplied by alpha. One pass does both, in place.
void toPremultipliedRgba(std::vector<std::uint8_t>& pixels)
{
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        // Blue is saved first because its place is overwritten by red before it is needed.
        const unsigned b = pixels[i];
        if (a == 255) {
            pixels[i] = pixels[i + 2];
            pixels[i + 2] = static_cast<std::uint8_t>(b);
        } else {
            // Adding 127 before dividing rounds to the nearest value: 201 at alpha 128 is 25728,
            // plus 127 is 25855, and divided by 255 gives 101, where plain division would give
            // 100. An opaque pixel would come out unchanged, so it just swaps red and blue above.
            pixels[i] = static_cast<std::uint8_t>((pixels[i + 2] * a + 127) / 255);
            pixels[i + 1] = static_cast<std::uint8_t>((pixels[i + 1] * a + 127) / 255);
            pixels[i + 2] = static_cast<std::uint8_t>((b * a + 127) / 255);
        }
    }
}

}  // namespace

TextureAtlasPage::TextureAtlasPage(TextureAtlas* atlas, std::string file) : _atlas(atlas), _file(std::move(file)) {}

void TextureAtlasPage::addRegion(int x, int y, int width, int height, bool solid)
{
    // The order of these calls matters: masks in the page file are matched to regions by position.
    _regions.push_back(base::make<TextureAtlasRegion>(this, x, y, width, height, solid));
}

// Takes the file strictly in its stored order: size, compression code, pixels, optional masks,
// then mip levels. Whatever fails a check throws, so a page that is returned has a size above zero
// and full blocks.
TextureAtlasPage::Pixels TextureAtlasPage::read(const std::string& file, const std::vector<Bounds>& regions,
                                                bool nativeRender, const std::string& where)
{
    io::FileStream fs(file);
    Pixels page;
    page.nativeRender = nativeRender;
    const int width = fs.readUint16();
    const int height = fs.readUint16();
    const std::uint8_t code = fs.readUint8();
    io::Compression compression{};
    if (!io::IOUtil::compressionFromCode(code, compression)) {
        throw base::Error("TextureAtlasPage.loadTexture()", "Invalid compression method", where);
    }
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        throw base::RangeError("TextureAtlasPage.loadTexture()", "Invalid page size",
                               where + " - " + std::to_string(width) + " x " + std::to_string(height));
    }
    for (const auto& region : regions) {
        // Checked before any pixels are unpacked. On a page 4096 wide, a region at x 4000 that is
        // 100 wide would end at 4100 and is refused.
        if (region.x + region.width > width || region.y + region.height > height) {
            throw base::RangeError("TextureAtlasPage.loadTexture()", "Region outside its page",
                                   where + " - " + std::to_string(region.x) + ", " + std::to_string(region.y) + ", " +
                                       std::to_string(region.width) + " x " + std::to_string(region.height) + " on " +
                                       std::to_string(width) + " x " + std::to_string(height));
        }
    }
    // Each block is a length followed by its data. It must unpack to at least the expected size,
    // and bytes beyond that are cut off; a 2 x 2 page expects 16. An empty block therefore passes
    // just where nothing is expected, as for a mask of width 0.
    auto readBlock = [&](std::size_t expected, const char* what) {
        const std::int32_t length = fs.readInt32();
        if (length < 0) {
            throw base::RangeError("TextureAtlasPage.loadTexture()", "Negative block length", where);
        }
        // A stored length of 0 is an empty block (for the block reader, 0 would mean "to the end").
        io::ByteArray block = length == 0 ? io::ByteArray()
                                          : io::IOUtil::readFileBytes(fs, static_cast<std::size_t>(length), compression,
                                                                      expected, expected);
        if (block.length() < expected) {
            throw base::RangeError(
                "TextureAtlasPage.loadTexture()", std::string(what) + " block shorter than its size",
                where + " - " + std::to_string(block.length()) + " of " + std::to_string(expected) + " bytes");
        }
        auto bytes = block.release();
        bytes.resize(expected);
        return bytes;
    };

    page.width = width;
    page.height = height;
    page.pixels = readBlock(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, "Pixel");
    if (fs.readUint8() != 0) {
        page.maskShift = fs.readUint8();
        // The shift sets the size of a mask cell: with 3, one cell covers 8 x 8 pixels.
        if (page.maskShift > 15) {
            throw base::RangeError("TextureAtlasPage.loadTexture()", "Invalid mask shift",
                                   where + " - " + std::to_string(page.maskShift));
        }
        page.masks.reserve(regions.size());
        // Masks carry no key, the nth belongs to the nth region. The caller must pass every
        // region, in the order added, or the reads that follow start at the wrong byte.
        for (std::size_t r = 0; r < regions.size(); ++r) {
            Mask& mask = page.masks.emplace_back();
            mask.width = fs.readUint16();
            mask.height = fs.readUint16();
            mask.bits = readBlock(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), "Mask");
        }
    }
    if (nativeRender) {
        return page;  // The bitmap takes the stored order; the frames cut their own pixels.
    }
    const int levels = fs.readUint8();
    int w = width;
    int h = height;
    for (int level = 1; level <= levels; ++level) {
        // Each level halves the one before, rounding down but not below 1: a 5 x 2 page has 2 x 1
        // and then 1 x 1, and a third level is refused.
        if (w == 1 && h == 1) {
            throw base::RangeError("TextureAtlasPage.loadTexture()", "Too many mip levels",
                                   where + " - " + std::to_string(levels));
        }
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        page.mips.push_back(readBlock(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, "Mip"));
    }
    toPremultipliedRgba(page.pixels);
    for (auto& mip : page.mips) {
        toPremultipliedRgba(mip);
    }
    return page;
}

std::vector<TextureAtlasPage::Bounds> TextureAtlasPage::bounds() const
{
    std::vector<Bounds> out;
    out.reserve(_regions.size());
    for (const auto& region : _regions) {
        // Plain numbers, so a worker can check them without touching the regions. The size taken
        // is the one on the page, as that is what must fit inside it.
        out.push_back({region->x(), region->y(), region->pageWidth(), region->pageHeight()});
    }
    return out;
}

void TextureAtlasPage::readAhead(bool nativeRender) const
{
    auto& readings = readingsAhead();
    if (_loaded || _file.empty() || readings.contains(_file)) {
        return;
    }
    // The worker gets copies of all it needs, with the error text built here, so it uses neither
    // the page nor the atlas and the page may go away meanwhile.
    readings.emplace(_file, platform::WorkerPool::shared().run(
                                [file = _file, regions = bounds(), nativeRender, name = where(*this)] {
                                    return read(file, regions, nativeRender, name);
                                }));
}

void TextureAtlasPage::takeReadingAhead()
{
    // A page with a reading of its own keeps it and leaves the shared entry for another page of
    // the file.
    if (_reading.valid()) {
        return;
    }
    auto& readings = readingsAhead();
    if (const auto ahead = readings.find(_file); ahead != readings.end()) {
        // A future yields its result once, so the entry leaves the table with the page that takes
        // it.
        _reading = std::move(ahead->second);
        readings.erase(ahead);
    }
}

void TextureAtlasPage::prefetch(bool nativeRender)
{
    // Looks for a shared reading first, so that the same file is not read twice.
    takeReadingAhead();
    if (_loaded || _reading.valid()) {
        return;
    }
    _reading =
        platform::WorkerPool::shared().run([file = _file, regions = bounds(), nativeRender, name = where(*this)] {
            return read(file, regions, nativeRender, name);
        });
}

bool TextureAtlasPage::readingDone() const
{
    // A wait of zero seconds asks without blocking. A reading that failed counts as over too; its
    // error comes out in `loadTexture`.
    return !_reading.valid() || _reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void TextureAtlasPage::loadTexture(bool nativeRender, bool aside)
{
    Pixels page;
    base::Ref<render::Texture> uploaded;
    int uploadedLevels = 0;
    // Textures uploaded ahead serve the GPU path alone; a native load leaves the entry in place
    // and goes on to the pixels.
    if (auto ahead = uploadedAhead().find(_file); !nativeRender && ahead != uploadedAhead().end()) {
        page = std::move(ahead->second.page);
        uploaded = std::move(ahead->second.texture);
        uploadedLevels = ahead->second.levels;
        uploadedAhead().erase(ahead);
        _reading = {};
    } else {
        takeReadingAhead();
        if (_reading.valid()) {
            // Moved to a local first, so that `_reading` is empty even when `get` throws and a
            // later load reads the file afresh.
            auto reading = std::move(_reading);
            page = reading.get();  // Throws what the reading threw.
        }
        // Width 0 means nothing was read ahead, since `read` refuses such a page. A reading made
        // for the other render path has the wrong byte order and is replaced as well.
        if (page.nativeRender != nativeRender || page.width == 0) {
            page = read(_file, bounds(), nativeRender, where(*this));
        }
    }
    // The reading may come from another page object of the same file, so the loop is bounded by
    // both counts.
    for (std::size_t r = 0; r < page.masks.size() && r < _regions.size(); ++r) {
        Mask& mask = page.masks[r];
        _regions[r]->setMask(page.maskShift, mask.width, mask.height, std::move(mask.bits));
    }
    _width = page.width;
    _height = page.height;
    if (nativeRender) {
        // The white pixel only marks the page as loaded; the frames cut their own pixels.
        _bitmap = base::make<display::BitmapData>(page.width, page.height);
        // The stored bytes blue, green, red, alpha form one little-endian word: 10 20 30 FF in hex
        // reads as 0xFF302010.
        _bitmap->setPixelsLittleEndian(page.pixels);
        _texture = base::ref(&display::Image::pixelTexture());
        _mipLevels = 0;
        _loaded = true;
        return;
    }
    if (uploaded) {
        _texture = std::move(uploaded);
        _mipLevels = uploadedLevels;
    } else {
        _mipLevels = static_cast<int>(page.mips.size());
        _texture = aside ? makeTextureAside(page) : makeTexture(page);
    }
    // Set last, so a throw while reading or making the texture does not mark the page as loaded.
    _loaded = true;
}

// Goes through the table once without waiting. Readings still under way stay for a later call or
// for their page, and finished ones leave the table whatever their outcome.
void uploadPagesReadAhead()
{
    auto& readings = readingsAhead();
    for (auto it = readings.begin(); it != readings.end();) {
        if (!it->second.valid() || it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        TextureAtlasPage::Pixels page;
        try {
            page = it->second.get();
        } catch (const std::exception&) {
            // The page's loading reads the file again and reports what is wrong with it.
            it = readings.erase(it);
            continue;
        }
        if (page.nativeRender || page.width == 0) {
            // A bitmap page is cut by its frames at loading: left to the loading, read again.
            it = readings.erase(it);
            continue;
        }
        Uploaded done{.levels = static_cast<int>(page.mips.size()), .texture = makeTexture(page)};
        // The pixels are in the texture by now. Sizes and masks stay, because `loadTexture` still
        // has to hand them to the page and its regions.
        page.pixels = {};
        page.mips = {};
        done.page = std::move(page);
        uploadedAhead().insert_or_assign(it->first, std::move(done));
        it = readings.erase(it);
    }
}

void TextureAtlasPage::unloadTexture()
{
    _reading = {};  // A reading still under way is not waited for.
    _loaded = false;
    _bitmap = nullptr;
    // The white pixel belongs to the display code and is shared, so just a texture of the page's
    // own is disposed of.
    if (_texture && _texture.get() != &display::Image::pixelTexture()) {
        _texture->dispose();
    }
    _texture = nullptr;
    _mipLevels = 0;
}

void TextureAtlasPage::forget()
{
    unloadTexture();
    // Frames hold references to regions, which can thus outlive the page; each has to drop its
    // link to it.
    for (const auto& region : _regions) {
        region->forgetPage();
    }
    _regions.clear();
    _atlas.reset();
    _file.clear();
}

void forgetPagesReadAhead()
{
    for (auto& [file, uploaded] : uploadedAhead()) {
        // What is still in the table was taken by no page, so nobody else would dispose of these
        // textures.
        uploaded.texture->dispose();
    }
    uploadedAhead().clear();
}

void forgetReadingsAhead()
{
    // Pages that already took their reading hold it themselves and are not affected.
    readingsAhead().clear();
}

}  // namespace velbric::assets
