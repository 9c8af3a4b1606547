/*
 * Converts a picture of straight RGBA bytes into a Cairo image surface and has Cairo save it as
 * PNG. A smart pointer owns the surface, so it is freed when the write fails and throws as well.
 */
#include "app/drive/Png.h"

#include <cstring>
#include <memory>

#include "base/Error.h"
#include "platform/drawing/Api.h"

namespace app::drive {

namespace drawing = platform::drawing;

void writePng(const platform::Pixels& pixels, const std::string& path)
{
    // The sizes are widened before they are multiplied, so the product is not limited to int. The
    // byte count must match exactly, as the loops below read without checks.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
        throw base::Error("drive.writePng()", "Nothing to write", "the screen has no frame");
    }
    std::unique_ptr<cairo_surface_t, decltype(&::cairo_surface_destroy)> surface(
        drawing::api().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height),
        drawing::api().cairo_surface_destroy);
    drawing::api().cairo_surface_flush(surface.get());
    unsigned char* data = drawing::api().cairo_image_surface_get_data(surface.get());
    const int stride = drawing::api().cairo_image_surface_get_stride(surface.get());
    // Cairo keeps premultiplied ARGB in native-endian 32-bit words.
    for (int y = 0; y < pixels.height; ++y) {
        // Rows are found by the stride, which Cairo may make wider than the pixels need.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint8_t* in = pixels.rgba.data() + static_cast<std::size_t>(y) * pixels.width * 4;
        for (int x = 0; x < pixels.width; ++x, in += 4) {
            const std::uint32_t a = in[3];
            // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255, which is 100.
            const auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24U) | (pm(in[0]) << 16U) | (pm(in[1]) << 8U) | pm(in[2]);
        }
    }
    // Cairo must be told that the pixels were changed directly before it reads them.
    drawing::api().cairo_surface_mark_dirty(surface.get());
    const cairo_status_t status = drawing::api().cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw base::Error("drive.writePng()", "Cannot write the picture",
                          path + ": " + drawing::api().cairo_status_to_string(status));
    }
}

}  // namespace app::drive
