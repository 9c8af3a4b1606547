#pragma once

#include "base/Ref.h"

namespace velbric::display {

/// A GPU texture as the render objects see it: its natural size in points. The asset that made
/// it owns it; images share it.
class Texture : public base::Object {
public:
    Texture(float width, float height) : _width(width), _height(height) {}
    [[nodiscard]] float width() const { return _width; }
    [[nodiscard]] float height() const { return _height; }

private:
    float _width;
    float _height;
};

}  // namespace velbric::display
