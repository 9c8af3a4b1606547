#include "platform/PictureConverter.h"

#include <libyuv/convert_argb.h>

#include <cstring>

#include "platform/SharedLibrary.h"
#include "platform/Sound.h"

namespace platform {
namespace {

/// What the converter takes from libyuv. Its "ARGB" is B, G, R, A in memory; R, G, B, A (GL's
/// RGBA) comes from the same rows given V for U and the matrices made for that swap ("Yvu").
struct Yuv {
    decltype(&libyuv::I420ToARGBMatrixFilter) toArgb;
    const libyuv::YuvConstants* bt601;
    const libyuv::YuvConstants* bt601Full;
    const libyuv::YuvConstants* bt709;
    const libyuv::YuvConstants* bt709Full;
};

Yuv openYuv()
{
    const SharedLibrary yuv(KIDORA_SONAME_YUV);
    return {
        .toArgb = yuv.function<decltype(libyuv::I420ToARGBMatrixFilter)>("I420ToARGBMatrixFilter"),
        .bt601 = yuv.function<const libyuv::YuvConstants>("kYvuI601Constants"),
        .bt601Full = yuv.function<const libyuv::YuvConstants>("kYvuJPEGConstants"),
        .bt709 = yuv.function<const libyuv::YuvConstants>("kYvuH709Constants"),
        .bt709Full = yuv.function<const libyuv::YuvConstants>("kYvuF709Constants"),
    };
}

}  // namespace

void PictureConverter::convert(const Planes& planes, int width, int height, bool bt709, bool fullRange,
                               std::uint8_t* rgba)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    const Yuv& yuv = SharedLibrary::opened<&openYuv, MediaError>();
    const libyuv::YuvConstants* matrix =
        bt709 ? (fullRange ? yuv.bt709Full : yuv.bt709) : (fullRange ? yuv.bt601Full : yuv.bt601);
    // Bilinear: each pixel takes 9/16 of its chroma sample and the rest from the neighbours on
    // its side, as a GPU's sampler blends them.
    if (width % 2 == 0) {
        yuv.toArgb(planes.data[0], planes.strides[0], planes.data[2], planes.strides[2], planes.data[1],
                   planes.strides[1], rgba, width * 4, matrix, width, height, libyuv::kFilterBilinear);
        return;
    }
    // An odd width: libyuv gives the last pixel its own chroma sample alone, not blended with the
    // one before. One pixel more (the last light repeated) has the same chroma columns and the
    // blend we want; the extra column is dropped.
    const int padded = width + 1;
    const auto rows = static_cast<std::size_t>(height);
    _light.resize(static_cast<std::size_t>(padded) * rows);
    _rgba.resize(static_cast<std::size_t>(padded) * 4 * rows);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint8_t* from = planes.data[0] + static_cast<std::ptrdiff_t>(y) * planes.strides[0];
        std::uint8_t* to = _light.data() + y * static_cast<std::size_t>(padded);
        std::memcpy(to, from, static_cast<std::size_t>(width));
        to[width] = from[width - 1];
    }
    yuv.toArgb(_light.data(), padded, planes.data[2], planes.strides[2], planes.data[1], planes.strides[1],
               _rgba.data(), padded * 4, matrix, padded, height, libyuv::kFilterBilinear);
    for (std::size_t y = 0; y < rows; ++y) {
        std::memcpy(rgba + y * static_cast<std::size_t>(width) * 4,
                    _rgba.data() + y * static_cast<std::size_t>(padded) * 4, static_cast<std::size_t>(width) * 4);
    }
}

}  // namespace platform
