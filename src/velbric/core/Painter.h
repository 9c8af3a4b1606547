#pragma once

namespace velbric::display {
class DisplayStage;
class DisplayContainer;
class View3D;
}  // namespace velbric::display

namespace velbric::core {

/// Draws what `Game` holds: the 3D view first, then the 2D trees. The renderer implements it;
/// the game neither clears nor presents the context (the device does both around a frame).
class Painter {
public:
    virtual ~Painter() = default;
    /// The 3D view under the 2D layer. Materials set their own blending.
    virtual void draw3D(display::View3D& view) = 0;
    /// The GPU tree when `gpuVisible`, then the native overlay when it is visible.
    virtual void draw2D(display::DisplayStage& stage, bool gpuVisible, display::DisplayContainer& nativeOverlay) = 0;
};

}  // namespace velbric::core
