#pragma once

#include <cairo.h>

#include "base/Ref.h"

namespace render {
class Image;
}

namespace render::detail {

/// Shows what Cairo drew on `surface` through `image` (made when missing), as a texture of
/// `scale` pixels a point. The image's texture is refilled when it has the same size, so a
/// drawing that changes every frame makes no new texture.
void showSurface(cairo_surface_t* surface, float scale, base::Ref<Image>& image);

/// Disposes the image and the texture it shows.
void releaseImage(base::Ref<Image>& image);

}  // namespace render::detail
