#pragma once

#include "render/Container.h"

namespace render {

/// The root of the display tree: one stage unit is one screen pixel. Touches that hit nothing else
/// hit the stage. Owned by whoever runs the frame loop.
class Stage : public Container {
public:
    Stage(int width, int height);

    [[nodiscard]] int stageWidth() const noexcept { return _width; }
    [[nodiscard]] int stageHeight() const noexcept { return _height; }
    void setSize(int width, int height);
    /// The colour the painter clears to before drawing the stage.
    [[nodiscard]] Color color() const noexcept { return _color; }
    void setColor(Color color);

    [[nodiscard]] DisplayObject* root() const override;
    [[nodiscard]] DisplayObject* hitTest(Point local) override;

private:
    int _width;
    int _height;
    Color _color = 0xFFFFFF;
};

}  // namespace render
