#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Bound.h"
#include "base/Ref.h"
#include "render/BlendMode.h"
#include "render/Geometry.h"

namespace render {

class Container;
class Filter;
class Painter;
class Stage;
class TouchEvent;

/// Receives the touch events that reach a display object (see `TouchProcessor`).
using TouchHandler = std::function<void(TouchEvent&)>;

/// The base of everything in the display tree: a transform (position, pivot, scale, rotation, skew),
/// opacity, visibility, touchability, blend mode, an optional mask and filter, and touch listeners.
/// A container owns its children (`Ref`); a child knows its parent weakly. Coordinates of the root
/// (the stage) are screen pixels.
///
/// Every setter marks the object and its ancestors as changed, so that a frame in which nothing
/// changed need not be drawn again and cached filter results stay valid while their subtree stands.
class DisplayObject : public base::Object {
public:
    DisplayObject();
    ~DisplayObject() override;

    [[nodiscard]] float x() const noexcept { return _x; }
    void setX(float value);
    [[nodiscard]] float y() const noexcept { return _y; }
    void setY(float value);
    void setPosition(float x, float y);
    /// The point of the object's own space that sits at (x, y) and about which it scales and rotates.
    [[nodiscard]] float pivotX() const noexcept { return _pivotX; }
    void setPivotX(float value);
    [[nodiscard]] float pivotY() const noexcept { return _pivotY; }
    void setPivotY(float value);
    void setPivot(float x, float y);
    [[nodiscard]] float scaleX() const noexcept { return _scaleX; }
    void setScaleX(float value);
    [[nodiscard]] float scaleY() const noexcept { return _scaleY; }
    void setScaleY(float value);
    void setScale(float value);
    /// Radians, clockwise on the screen.
    [[nodiscard]] float rotation() const noexcept { return _rotation; }
    void setRotation(float radians);
    [[nodiscard]] float skewX() const noexcept { return _skewX; }
    void setSkewX(float radians);
    [[nodiscard]] float skewY() const noexcept { return _skewY; }
    void setSkewY(float radians);

    /// Opacity from 0 to 1. An object at 0 is not drawn but still takes touches.
    [[nodiscard]] float alpha() const noexcept { return _alpha; }
    void setAlpha(float value);
    /// An invisible object is neither drawn nor hit.
    [[nodiscard]] bool visible() const noexcept { return _visible; }
    void setVisible(bool value);
    /// An untouchable object, and everything inside it, is never hit.
    [[nodiscard]] bool touchable() const noexcept { return _touchable; }
    void setTouchable(bool value);
    [[nodiscard]] BlendMode blendMode() const noexcept { return _blendMode; }
    void setBlendMode(BlendMode mode);
    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    /// Shows only the parts of this object that the mask covers: a rectangle (a quad, or a canvas
    /// holding one rectangle) on the screen axes clips by scissor, anything else by its shape.
    /// A mask that is in the display tree is placed by its own transform and not drawn itself; a
    /// mask outside the tree is placed in this object's space. Masks nest.
    [[nodiscard]] const base::Ref<DisplayObject>& mask() const noexcept { return _mask; }
    void setMask(base::Ref<DisplayObject> mask);
    /// A GPU effect applied to the object's whole picture (blur, glow, colour matrix).
    [[nodiscard]] const base::Ref<Filter>& filter() const noexcept { return _filter; }
    void setFilter(base::Ref<Filter> filter);

    [[nodiscard]] Container* parent() const noexcept;
    /// The top of the tree the object is in (the stage while it is on stage); the object itself
    /// when it has no parent. Subclasses may answer with a stored value.
    [[nodiscard]] virtual DisplayObject* root() const;
    /// The stage when the object is on it, else none.
    [[nodiscard]] Stage* stage() const;
    void removeFromParent(bool dispose = false);

    /// The transform from this object's space to its parent's.
    [[nodiscard]] virtual const Matrix& transformationMatrix() const;
    /// From this object's space to `targetSpace`'s (to the root's for none).
    [[nodiscard]] Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    /// The bounds of the object's content in `targetSpace` (the root's for none).
    [[nodiscard]] virtual Rect getBounds(const DisplayObject* targetSpace) const;
    [[nodiscard]] Point localToGlobal(Point local) const;
    [[nodiscard]] Point globalToLocal(Point global) const;
    /// Width and height of the bounds in the parent's space; setting them scales the object.
    [[nodiscard]] float width() const;
    void setWidth(float value);
    [[nodiscard]] float height() const;
    void setHeight(float value);

    /// The object hit at a point of this object's space, or none. Invisible and untouchable objects
    /// are never hit; alpha does not count. A mask limits the hit area to itself.
    [[nodiscard]] virtual DisplayObject* hitTest(Point local);
    /// Whether a point of this object's space lies inside its mask (true without one).
    [[nodiscard]] bool hitTestMask(Point local) const;

    /// Draws the object's own content with the painter's current state; the painter has already
    /// applied the transform, alpha, blend mode, mask and filter (see `Painter::drawObject`).
    virtual void render(Painter& painter);

    /// Hears touches on this object and on everything inside it: the event bubbles from the
    /// object hit up to the stage. One handler per owner (a second replaces the first); it runs
    /// only while its owner is alive and not disposed.
    void addTouchHandler(const base::Object* owner, TouchHandler handler);
    void removeTouchHandler(const base::Object* owner);
    [[nodiscard]] bool hasTouchHandler(const base::Object* owner) const noexcept;
    [[nodiscard]] bool hasTouchHandlers() const noexcept;
    /// Calls the live handlers in the order added; used by the touch processor.
    void dispatchTouchEvent(TouchEvent& event);

    /// Marks the object's content as changed (subclasses call it when their picture changes).
    void setRequiresRedraw();
    /// When this object or anything inside it last changed (see `Painter::changeStamp`).
    [[nodiscard]] std::uint64_t changeStamp() const noexcept { return _changeStamp; }
    /// True while the object serves another one as mask.
    [[nodiscard]] bool isMask() const noexcept { return _maskee.alive(); }

protected:
    /// Marks the transform as changed.
    void transformChanged();
    void onDispose() override;

private:
    friend class Container;
    struct Handler {
        base::Bound<void(TouchEvent&)> fn;
    };

    float _x = 0, _y = 0, _pivotX = 0, _pivotY = 0, _scaleX = 1, _scaleY = 1;
    float _rotation = 0, _skewX = 0, _skewY = 0, _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    BlendMode _blendMode = BlendMode::Auto;
    mutable bool _matrixDirty = true;
    mutable Matrix _matrix;
    base::Weak<Container> _parent;
    base::Ref<DisplayObject> _mask;
    base::Weak<DisplayObject> _maskee;
    base::Ref<Filter> _filter;
    std::string _name;
    std::unique_ptr<std::vector<std::shared_ptr<Handler>>> _handlers;
    std::uint64_t _changeStamp = 0;
};

}  // namespace render
