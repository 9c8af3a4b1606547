/*
 * Reads raw image files into shared pixel data and draws that data through the framework's
 * textured quad. Loading runs from the file's header through an unpacked pixel block to a
 * `BitmapData`, whose lazily made texture is what gets drawn. Smoothing and tint are kept here and
 * also passed to the render base classes, so both copies must change together, through the
 * setters.
 */
#include "velbric/display/Bitmap.h"

#include <exception>
#include <utility>

#include "base/Error.h"
#include "base/Log.h"
#include "velbric/io/IOUtil.h"

namespace velbric::display {

Bitmap::Bitmap(base::Ref<BitmapData> data, bool smoothing) : _smoothing(smoothing)
{
    setSmoothing(smoothing);
    setBitmapData(std::move(data));
}

base::Ref<BitmapData> Bitmap::readRawImage(const std::string& file)
{
    // The reads must stay in file order: width, height, compression code, block length, then the
    // block itself.
    io::FileStream fs(file);
    const int width = fs.readUint16();
    const int height = fs.readUint16();
    io::Compression compression{};
    if (!io::IOUtil::compressionFromCode(fs.readUint8(), compression)) {
        throw base::Error("Bitmap.load()", "Invalid compression method", file);
    }
    if (width > kMaxSide || height > kMaxSide) {
        throw base::RangeError("Bitmap.load()", "Invalid image size",
                               file + " - " + std::to_string(width) + " x " + std::to_string(height));
    }
    const std::int32_t length = fs.readInt32();
    if (length < 0) {
        throw base::RangeError("Bitmap.load()", "Negative block length", file);
    }
    // Both sides are at most 4096 by now, so this is at most 4096 x 4096 x 4 = 67,108,864 bytes.
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // A stored length of 0 is an empty block (for the block reader, 0 would mean "to the end").
    io::ByteArray block = length == 0 ? io::ByteArray()
                                      : io::IOUtil::readFileBytes(fs, static_cast<std::size_t>(length), compression,
                                                                  pixelBytes, pixelBytes);
    fs.close();
    if (block.length() < pixelBytes) {
        throw base::RangeError(
            "Bitmap.load()", "Pixel block shorter than the image",
            file + " - " + std::to_string(block.length()) + " of " + std::to_string(pixelBytes) + " bytes");
    }
    auto data = base::make<BitmapData>(width, height);
    data->setPixelsLittleEndian(block.bytes());
    return data;
}

base::Ref<Bitmap> Bitmap::load(const std::string& file)
{
    try {
        return base::make<Bitmap>(readRawImage(file));
    } catch (const std::exception& e) {
        base::log::write(base::log::Level::Error, "Bitmap.load(): " + file + ": " + e.what());
        // The bare rethrow keeps the exception's own type for the caller.
        throw;
    }
}

void Bitmap::setBitmapData(base::Ref<BitmapData> data)
{
    _data = std::move(data);
    // The texture is fetched only at this point; after `BitmapData::changed()` has dropped it,
    // this bitmap needs another call here to show the new pixels.
    setTexture(_data ? _data->texture() : nullptr);
    setVisible(_data != nullptr);
}

void Bitmap::setSmoothing(bool smoothing)
{
    _smoothing = smoothing;
    setTextureSmoothing(smoothing ? render::TextureSmoothing::Bilinear : render::TextureSmoothing::None);
}

void Bitmap::setSize(float width, float height)
{
    render::Quad::readjustSize(width, height);
}

render::DisplayObject* Bitmap::root() const
{
    render::DisplayObject* stored = base();
    return stored != nullptr ? stored : render::Image::root();
}

// Only the reference to the pixels is let go, not the pixels themselves, since other bitmaps may
// still show them.
void Bitmap::onDispose()
{
    _data = nullptr;
    forget();
    render::Image::onDispose();
}

void Bitmap::setColor(std::uint32_t color)
{
    color &= 0xFFFFFFU;
    if (color == _color) {
        return;
    }
    _color = color;
    render::Quad::setColor(color);
    if (color == 0xFFFFFF) {
        _multipliers = {1, 1, 1};
    } else {
        // For 0xFF8000 this gives 1, 128 / 255 = about 0.502, and 0.
        _multipliers = {static_cast<float>((color >> 16) & 0xFF) / 255.0F,
                        static_cast<float>((color >> 8) & 0xFF) / 255.0F, static_cast<float>(color & 0xFF) / 255.0F};
    }
}

}  // namespace velbric::display
