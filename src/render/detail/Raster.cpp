#include "render/detail/Raster.h"

#include <cstdint>
#include <vector>

#include "render/Mesh.h"

namespace render::detail {

void showSurface(cairo_surface_t* surface, float scale, base::Ref<Image>& image)
{
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo keeps premultiplied 0xAARRGGBB words.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            std::uint8_t* o = rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            o[0] = static_cast<std::uint8_t>(p >> 16);
            o[1] = static_cast<std::uint8_t>(p >> 8);
            o[2] = static_cast<std::uint8_t>(p);
            o[3] = static_cast<std::uint8_t>(p >> 24);
        }
    }
    if (!image) {
        image = base::make<Image>();
    }
    auto* current = dynamic_cast<ConcreteTexture*>(image->texture().get());
    if (current != nullptr && current->nativeWidth() == w && current->nativeHeight() == h &&
        current->scale() == scale) {
        current->upload(rgba);
        image->setRequiresRedraw();
        return;
    }
    if (current != nullptr) {
        current->dispose();
    }
    image->setTexture(Texture::fromPixels(w, h, rgba, TextureOptions{.premultipliedAlpha = true, .scale = scale}));
}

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
