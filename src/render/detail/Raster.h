#pragma once

#include <cairo.h>

#include "base/Ref.h"
#include "render/Geometry.h"

namespace render {
class Image;
}

namespace render::detail {

/// Shows what Cairo drew on `surface` through `image` (made when missing), as a texture of
/// `scale` pixels a point. The image's texture is refilled when it has the same size, so a
/// drawing that changes every frame makes no new texture.
void showSurface(cairo_surface_t* surface, float scale, base::Ref<Image>& image);

/// Shows only the painted part of `surface` (its pixels of any alpha, with a clear pixel around
/// them) through `image`: small ones from a shared label page, so that labels draw together,
/// bigger ones as a texture of their own. `origin` is where that part begins on the surface, in
/// points. False, with the image released, when nothing is painted.
bool showPainted(cairo_surface_t* surface, float scale, base::Ref<Image>& image, Point& origin);

/// Disposes the image and the texture it shows.
void releaseImage(base::Ref<Image>& image);

}  // namespace render::detail
