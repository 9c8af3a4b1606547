#pragma once

#include <vector>

#include "base/Ref.h"
#include "render/Geometry.h"

namespace render {

class Painter;

/// A node of the 3D scene: position, rotation (radians about x, y, z) and scale, with children.
/// Scenes each keep one 3D container in the view's scene; meshes derive from it. Every change
/// marks the frame as changed (`Painter::markChanged`), so that it is drawn again.
class Object3D : public base::Object {
public:
    [[nodiscard]] float x() const noexcept { return _x; }
    [[nodiscard]] float y() const noexcept { return _y; }
    [[nodiscard]] float z() const noexcept { return _z; }
    void setPosition(float x, float y, float z);
    [[nodiscard]] float rotationX() const noexcept { return _rotationX; }
    [[nodiscard]] float rotationY() const noexcept { return _rotationY; }
    [[nodiscard]] float rotationZ() const noexcept { return _rotationZ; }
    void setRotation(float x, float y, float z);
    [[nodiscard]] float scale() const noexcept { return _scale; }
    void setScale(float value);
    [[nodiscard]] bool visible() const noexcept { return _visible; }
    void setVisible(bool value);

    void addChild(base::Ref<Object3D> child);
    void removeChild(Object3D& child);
    void removeChildren();
    [[nodiscard]] const std::vector<base::Ref<Object3D>>& children() const noexcept { return _children; }
    [[nodiscard]] Object3D* parent() const noexcept { return _parent.peek(); }

    /// Draws the object's own geometry (none in the base).
    virtual void render(Painter& painter);
    /// Whether it has geometry of its own to draw: true wherever `render` draws.
    [[nodiscard]] virtual bool hasGeometry() const noexcept { return false; }

protected:
    void onDispose() override;

private:
    float _x = 0, _y = 0, _z = 0, _rotationX = 0, _rotationY = 0, _rotationZ = 0, _scale = 1;
    bool _visible = true;
    std::vector<base::Ref<Object3D>> _children;
    base::Weak<Object3D> _parent;
};

/// The one 3D view, drawn before the 2D stage into the same context: it neither clears nor
/// presents by itself. Owned by the game.
class View3D : public base::Object {
public:
    View3D();

    [[nodiscard]] Object3D& scene() noexcept { return *_scene; }
    [[nodiscard]] Color backgroundColor() const noexcept { return _background; }
    void setBackgroundColor(Color color);
    /// Where the view sits on the screen, in pixels.
    [[nodiscard]] const Rect& viewport() const noexcept { return _viewport; }
    void setViewport(Rect rect);

    /// Draws the scene; with nothing to show it draws nothing.
    void render(Painter& painter);
    /// Whether a visible object of the scene has geometry (the scenes' empty layers have none).
    [[nodiscard]] bool showsGeometry();

protected:
    void onDispose() override;

private:
    base::Ref<Object3D> _scene;
    Color _background = 0xFFFFFF;
    Rect _viewport;
    std::vector<Object3D*> _stack;  // Kept between frames, so that drawing allocates nothing.
};

}  // namespace render
