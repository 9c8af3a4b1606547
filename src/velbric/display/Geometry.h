#pragma once

#include "render/Geometry.h"

namespace velbric::display {

/// The engine's names for the display framework's geometry.
using Point = render::Point;
using Rectangle = render::Rect;
using Matrix = render::Matrix;

}  // namespace velbric::display
