#include "velbric/assets/TextureAtlasPage.h"

#include <string>
#include <utility>

#include "base/Error.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/display/Image.h"
#include "velbric/io/IOUtil.h"

namespace velbric::assets {

namespace {

std::string where(const TextureAtlasPage& page)
{
    const TextureAtlas* atlas = page.atlas();
    return (atlas != nullptr ? atlas->id() : std::string("?")) + " - " + page.file();
}

// Stored pixels are blue, green, red, alpha; textures take red, green, blue, alpha.
void toRgba(std::vector<std::uint8_t>& pixels)
{
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        std::swap(pixels[i], pixels[i + 2]);
    }
}

}  // namespace

TextureAtlasPage::TextureAtlasPage(TextureAtlas* atlas, std::string file) : _atlas(atlas), _file(std::move(file)) {}

void TextureAtlasPage::addRegion(int x, int y, int width, int height)
{
    _regions.push_back(base::make<TextureAtlasRegion>(this, x, y, width, height));
}

void TextureAtlasPage::loadTexture(bool nativeRender)
{
    io::FileStream fs(_file);
    const int width = fs.readUint16();
    const int height = fs.readUint16();
    const std::uint8_t code = fs.readUint8();
    io::Compression compression{};
    if (!io::IOUtil::compressionFromCode(code, compression)) {
        throw base::Error("TextureAtlasPage.loadTexture()", "Invalid compression method", where(*this));
    }
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        throw base::RangeError("TextureAtlasPage.loadTexture()", "Invalid page size",
                               where(*this) + " - " + std::to_string(width) + " x " + std::to_string(height));
    }
    for (const auto& region : _regions) {
        if (region->x() + region->width() > width || region->y() + region->height() > height) {
            throw base::RangeError("TextureAtlasPage.loadTexture()", "Region outside its page",
                                   where(*this) + " - " + std::to_string(region->x()) + ", " +
                                       std::to_string(region->y()) + ", " + std::to_string(region->width()) + " x " +
                                       std::to_string(region->height()) + " on " + std::to_string(width) + " x " +
                                       std::to_string(height));
        }
    }
    auto readBlock = [&](std::size_t expected, const char* what) {
        const std::int32_t length = fs.readInt32();
        if (length < 0) {
            throw base::RangeError("TextureAtlasPage.loadTexture()", "Negative block length", where(*this));
        }
        // A stored length of 0 is an empty block (for the block reader, 0 would mean "to the end").
        io::ByteArray block =
            length == 0 ? io::ByteArray()
                        : io::IOUtil::readFileBytes(fs, static_cast<std::size_t>(length), compression, expected);
        if (block.length() < expected) {
            throw base::RangeError(
                "TextureAtlasPage.loadTexture()", std::string(what) + " block shorter than its size",
                where(*this) + " - " + std::to_string(block.length()) + " of " + std::to_string(expected) + " bytes");
        }
        return block.release();
    };

    const std::size_t pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> pixels = readBlock(pixelBytes, "Pixel");
    pixels.resize(pixelBytes);
    base::Ref<display::BitmapData> bitmap;
    if (nativeRender) {
        bitmap = base::make<display::BitmapData>(width, height);
        bitmap->setPixelsLittleEndian(pixels);
        pixels = {};
    }

    if (fs.readUint8() != 0) {
        const int shift = fs.readUint8();
        if (shift > 15) {
            throw base::RangeError("TextureAtlasPage.loadTexture()", "Invalid mask shift",
                                   where(*this) + " - " + std::to_string(shift));
        }
        for (const auto& region : _regions) {
            const int maskWidth = fs.readUint16();
            const int maskHeight = fs.readUint16();
            const std::size_t maskBytes = static_cast<std::size_t>(maskWidth) * static_cast<std::size_t>(maskHeight);
            auto mask = readBlock(maskBytes, "Mask");
            mask.resize(maskBytes);
            region->setMask(shift, maskWidth, maskHeight, std::move(mask));
        }
    }

    _width = width;
    _height = height;
    if (nativeRender) {
        // The white pixel only marks the page as loaded; the frames cut their own pixels.
        _bitmap = bitmap;
        _texture = base::ref(&display::Image::pixelTexture());
        _mipLevels = 0;
        _loaded = true;
        fs.close();
        return;
    }
    const int levels = fs.readUint8();
    std::vector<std::vector<std::uint8_t>> mips;
    int w = width;
    int h = height;
    for (int level = 1; level <= levels; ++level) {
        if (w == 1 && h == 1) {
            throw base::RangeError("TextureAtlasPage.loadTexture()", "Too many mip levels",
                                   where(*this) + " - " + std::to_string(levels));
        }
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        mips.push_back(readBlock(bytes, "Mip"));
        mips.back().resize(bytes);
    }
    auto texture = render::Texture::empty(width, height, {.mipmaps = levels > 0});
    auto& concrete = texture->base();
    toRgba(pixels);
    concrete.upload(pixels, 0);
    for (std::size_t i = 0; i < mips.size(); ++i) {
        toRgba(mips[i]);
        concrete.upload(mips[i], static_cast<int>(i) + 1);
    }
    _texture = texture;
    _mipLevels = levels;
    _loaded = true;
    fs.close();
}

void TextureAtlasPage::unloadTexture()
{
    _loaded = false;
    _bitmap = nullptr;
    if (_texture && _texture.get() != &display::Image::pixelTexture()) {
        _texture->dispose();
    }
    _texture = nullptr;
    _mipLevels = 0;
}

void TextureAtlasPage::forget()
{
    unloadTexture();
    for (const auto& region : _regions) {
        region->forgetPage();
    }
    _regions.clear();
    _atlas.reset();
    _file.clear();
}

}  // namespace velbric::assets
