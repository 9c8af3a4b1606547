#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "velbric/display/Geometry.h"

namespace velbric::display {

class DisplayContainer;
class DisplayStage;

enum class TouchPhase : std::uint8_t { Hover, Began, Moved, Stationary, Ended };

/// One finger as the display tree knows it, in stage pixels. The stage keeps these between
/// deliveries; `target` is what the touch hit when it began and stays so for all its phases.
struct DisplayTouch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    float globalX = 0;
    float globalY = 0;
    float previousGlobalX = 0;
    float previousGlobalY = 0;
    int tapCount = 0;
    double timestamp = 0;
    float pressure = 1;
    float width = 1;
    float height = 1;
    base::Weak<class DisplayObject> target;
};

/// What the stage hands up the tree for one change of its touches: every current touch.
struct DisplayTouchEvent {
    double timestamp = 0;
    const std::vector<const DisplayTouch*>* touches = nullptr;
};

/// A node of the GPU display tree: position, rotation (radians), scale, alpha, visibility,
/// touchability, blend mode and mask, with bounds, point conversion and hit tests. Its container
/// owns it; the container link back is weak.
class DisplayObject : public base::Object {
public:
    using TouchHandler = std::function<void(const DisplayTouchEvent&)>;

    [[nodiscard]] float x() const { return _x; }
    void setX(float v) { _x = v; }
    [[nodiscard]] float y() const { return _y; }
    void setY(float v) { _y = v; }
    [[nodiscard]] float rotation() const { return _rotation; }
    void setRotation(float radians) { _rotation = radians; }
    [[nodiscard]] float scaleX() const { return _scaleX; }
    void setScaleX(float v) { _scaleX = v; }
    [[nodiscard]] float scaleY() const { return _scaleY; }
    void setScaleY(float v) { _scaleY = v; }
    [[nodiscard]] float alpha() const { return _alpha; }
    void setAlpha(float v) { _alpha = v; }
    [[nodiscard]] bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    [[nodiscard]] bool touchable() const { return _touchable; }
    void setTouchable(bool v) { _touchable = v; }
    [[nodiscard]] const std::string& blendMode() const { return _blendMode; }
    void setBlendMode(std::string mode) { _blendMode = std::move(mode); }
    /// A clip in the object's own space: nothing outside it is drawn or hit.
    [[nodiscard]] const std::optional<Rectangle>& mask() const { return _mask; }
    void setMask(std::optional<Rectangle> mask) { _mask = mask; }
    /// Shows only this part of the object's content, its top-left corner at the origin.
    [[nodiscard]] const std::optional<Rectangle>& scrollRect() const { return _scrollRect; }
    void setScrollRect(std::optional<Rectangle> rect) { _scrollRect = rect; }

    [[nodiscard]] DisplayContainer* parent() const { return _parent.peek(); }
    /// The top of the tree this object is in.
    [[nodiscard]] virtual DisplayObject* root() const;
    void removeFromParent(bool dispose = false);

    /// The matrix from this object's space to its parent's.
    [[nodiscard]] Matrix localMatrix() const;
    /// The matrix from this object's space to `target`'s (the root's when none).
    [[nodiscard]] Matrix transformationMatrix(const DisplayObject* target) const;
    [[nodiscard]] Rectangle bounds(const DisplayObject* target) const;
    [[nodiscard]] float width() const { return bounds(parentObject()).width; }
    [[nodiscard]] float height() const { return bounds(parentObject()).height; }
    [[nodiscard]] Point localToGlobal(Point local) const;
    [[nodiscard]] Point globalToLocal(Point global) const;
    /// The deepest object hit at a point in this object's space, or none.
    [[nodiscard]] virtual DisplayObject* hitTest(Point local);
    /// The object's content bounds in its own space.
    [[nodiscard]] virtual Rectangle localBounds() const { return {}; }

    /// Touch handlers, one per owner; the stage calls them from the hit object upwards.
    void addTouchHandler(const base::Object* owner, TouchHandler handler);
    void removeTouchHandler(const base::Object* owner);
    [[nodiscard]] bool hasTouchHandler(const base::Object* owner) const;
    void dispatchTouch(const DisplayTouchEvent& event);

    /// Whether this object is `other` or lies inside it.
    [[nodiscard]] bool isInside(const DisplayObject* other) const;

protected:
    void onDispose() override;
    [[nodiscard]] DisplayObject* parentObject() const;

private:
    friend class DisplayContainer;
    struct Handler {
        base::Weak<const base::Object> owner;
        TouchHandler fn;
    };

    float _x = 0;
    float _y = 0;
    float _rotation = 0;
    float _scaleX = 1;
    float _scaleY = 1;
    float _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    std::string _blendMode = "auto";
    std::optional<Rectangle> _mask;
    std::optional<Rectangle> _scrollRect;
    base::Weak<DisplayContainer> _parent;
    std::vector<Handler> _handlers;
};

}  // namespace velbric::display
