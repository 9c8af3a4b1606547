#pragma once

#include <cstdint>

#include "velbric/display/DisplayObject.h"
#include "velbric/display/DisplayObjectBase.h"

namespace velbric::display {

/// A coloured rectangle render object (the letterbox bands, plain backdrops). Its container owns it.
class Quad : public DisplayObject, public DisplayObjectBase {
public:
    explicit Quad(float width = 1, float height = 1, std::uint32_t color = 0xFFFFFF);
    [[nodiscard]] std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t color) { _color = color & 0xFFFFFFu; }
    void setSize(float width, float height);
    void setPosition(float x, float y)
    {
        setX(x);
        setY(y);
    }
    Rectangle localBounds() const override { return {0, 0, _width, _height}; }
    DisplayObject* root() const override { return base(); }

protected:
    void onDispose() override;

private:
    float _width;
    float _height;
    std::uint32_t _color;
};

}  // namespace velbric::display
