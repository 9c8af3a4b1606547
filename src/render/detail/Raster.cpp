/*
 * Copies the pixels of a Cairo surface into the texture of an image, either whole or cropped to
 * what is painted. Both ways flush the surface, convert its words to RGBA bytes and first try to
 * refill the texture the image already has. Only when that fails is the old texture disposed and
 * another set. The bytes stay premultiplied from Cairo to the texture.
 */
#include "render/detail/Raster.h"

#include <cstdint>
#include <vector>

#include "platform/drawing/Api.h"
#include "render/Mesh.h"
#include "render/detail/LabelAtlas.h"

namespace render::detail {

namespace drawing = platform::drawing;
namespace {

/// The pixels of `w` x `h` at (`x`, `y`) of the surface as RGBA bytes (Cairo keeps premultiplied
/// 0xAARRGGBB words).
std::vector<std::uint8_t> rgbaOf(cairo_surface_t* surface, int x, int y, int w, int h)
{
    // Rows are stepped by the stride, in bytes, since Cairo may pad them beyond the width.
    const int stride = drawing::api().cairo_image_surface_get_stride(surface);
    const unsigned char* data = drawing::api().cairo_image_surface_get_data(surface);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int r = 0; r < h; ++r) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y + r) * stride) + x;
        for (int c = 0; c < w; ++c) {
            const std::uint32_t p = row[c];
            std::uint8_t* o = rgba.data() + (static_cast<std::size_t>(r) * w + c) * 4;
            // Shifting the word gives the same bytes on either endianness: 0x80402010 becomes 40,
            // 20, 10, 80 in hexadecimal.
            o[0] = static_cast<std::uint8_t>(p >> 16);
            o[1] = static_cast<std::uint8_t>(p >> 8);
            o[2] = static_cast<std::uint8_t>(p);
            o[3] = static_cast<std::uint8_t>(p >> 24);
        }
    }
    return rgba;
}

/// Refills the image's own texture when it has this size and scale; false when it has none such.
bool refill(Image& image, int w, int h, float scale, std::span<const std::uint8_t> rgba)
{
    // The cast gives null both for an image without a texture and for a texture of another class;
    // either way the caller makes a new one.
    auto* current = dynamic_cast<ConcreteTexture*>(image.texture().get());
    if (current == nullptr || current->nativeWidth() != w || current->nativeHeight() != h ||
        current->scale() != scale) {
        return false;
    }
    current->upload(rgba);
    // The image keeps the same texture object, so it is told itself that its look has changed.
    image.setRequiresRedraw();
    return true;
}

}  // namespace

void showSurface(cairo_surface_t* surface, float scale, base::Ref<Image>& image)
{
    // Cairo may hold drawing back, so it is flushed before its memory is read.
    drawing::api().cairo_surface_flush(surface);
    const int w = drawing::api().cairo_image_surface_get_width(surface);
    const int h = drawing::api().cairo_image_surface_get_height(surface);
    const std::vector<std::uint8_t> rgba = rgbaOf(surface, 0, 0, w, h);
    if (!image) {
        image = base::make<Image>();
    }
    if (refill(*image, w, h, scale, rgba)) {
        return;
    }
    if (image->texture()) {
        image->texture()->dispose();
    }
    image->setTexture(Texture::fromPixels(w, h, rgba, TextureOptions{.premultipliedAlpha = true, .scale = scale}));
}

bool showPainted(cairo_surface_t* surface, float scale, base::Ref<Image>& image, Point& origin)
{
    drawing::api().cairo_surface_flush(surface);
    const int sw = drawing::api().cairo_image_surface_get_width(surface);
    const int sh = drawing::api().cairo_image_surface_get_height(surface);
    const int stride = drawing::api().cairo_image_surface_get_stride(surface);
    const unsigned char* data = drawing::api().cairo_image_surface_get_data(surface);
    // The box starts inside out, so the first painted row sets all its sides, and `right` stays -1
    // when there is none.
    int left = sw;
    int right = -1;
    int top = sh;
    int bottom = -1;
    for (int y = 0; y < sh; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        int first = 0;
        while (first < sw && row[first] == 0) {
            ++first;
        }
        if (first == sw) {
            continue;
        }
        int last = sw - 1;
        // Needs no bound: the row has a painted pixel at `first`, where this stops at the latest.
        while (row[last] == 0) {
            --last;
        }
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        // Rows are visited downwards, so the latest painted one is the lowest.
        bottom = y;
    }
    if (right < 0) {
        releaseImage(image);
        return false;
    }
    // A clear pixel around the painted ones, where the surface has it, so that a smoothed edge
    // fades out as it did on the whole surface.
    left = std::max(0, left - 1);
    // For example, painted columns 10 to 19 of a surface 100 wide widen to 9 to 20, giving `w` 12.
    // At column 0 there is nothing to add on the left.
    top = std::max(0, top - 1);
    right = std::min(sw - 1, right + 1);
    bottom = std::min(sh - 1, bottom + 1);
    const int w = right - left + 1;
    const int h = bottom - top + 1;
    const std::vector<std::uint8_t> rgba = rgbaOf(surface, left, top, w, h);
    // Taken after widening, so it includes the clear border: `left` 9 at scale 2 gives 4.5 points.
    // It is set before the refill can return, as the box may move while keeping its size.
    origin = {static_cast<float>(left) / scale, static_cast<float>(top) / scale};
    if (!image) {
        image = base::make<Image>();
    }
    if (refill(*image, w, h, scale, rgba)) {
        return true;
    }
    if (image->texture()) {
        image->texture()->dispose();
    }
    // The atlas may give no texture, and the pixels then get one of their own.
    base::Ref<Texture> texture = LabelAtlas::place(w, h, scale, rgba);
    if (!texture) {
        texture = Texture::fromPixels(w, h, rgba, TextureOptions{.premultipliedAlpha = true, .scale = scale});
    }
    image->setTexture(std::move(texture));
    return true;
}

// The texture is disposed first, while the image still gives access to it. The reference ends up
// null, so a second call does nothing and a later show makes a new image.
void releaseImage(base::Ref<Image>& image)
{
    if (!image) {
        return;
    }
    if (image->texture()) {
        image->texture()->dispose();
    }
    image->dispose();
    image = nullptr;
}

}  // namespace render::detail
