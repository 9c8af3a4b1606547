#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "tween/Attribute.h"
#include "velbric/core/NodeClass.h"
#include "velbric/core/TouchListener.h"
#include "velbric/display/Geometry.h"

namespace velbric::io {
class DataInput;
}
namespace render {
class Bitmap;
class Painter;
class RenderTexture;
class Stage;
class TouchEvent;
}  // namespace render
namespace velbric::display {
class Sprite;
}  // namespace velbric::display

namespace velbric::filters {
class Filter;
}  // namespace velbric::filters

namespace velbric::core {

class NodeGroup;
class NodeClipping;
class NodeAnimator;
class SceneData;

/// The base of everything a scene shows. A node is a plain object holding its properties; while
/// it is on stage it also owns its render containers (a GPU `Sprite`, and a native one on the
/// native path) and mirrors every property into them at once. Its group owns it (children by
/// `Ref`, the parent by `Weak`). `dispose()` may run twice and from the node's own callbacks;
/// memory is freed after the frame.
///
/// Every node class can be made without arguments and by its qualified name (see NodeClass.h),
/// since copies and scene files make nodes that way.
class Node : public base::Object, public TouchListener, public NodeClassInfo, public tween::Animatable {
    VELBRIC_NODE(Node, "velbric.core::Node")
public:
    Node();
    ~Node() override;

    [[nodiscard]] const std::string& id() const { return _id; }
    /// Lower case; empty for none.
    [[nodiscard]] const std::string& tag() const { return _tag; }
    void setTag(std::string_view tag);

    [[nodiscard]] float x() const { return _x; }
    void setX(float x);
    [[nodiscard]] float y() const { return _y; }
    void setY(float y);
    void setPosition(float x, float y);
    /// Degrees.
    [[nodiscard]] float rotation() const { return _rotation; }
    void setRotation(float degrees);
    [[nodiscard]] float scaleX() const { return _scaleX; }
    void setScaleX(float scale);
    [[nodiscard]] float scaleY() const { return _scaleY; }
    void setScaleY(float scale);
    void setScale(float scale);
    [[nodiscard]] float alpha() const { return _alpha; }
    void setAlpha(float alpha);
    [[nodiscard]] bool visible() const { return _visible; }
    void setVisible(bool visible);
    /// Whether the node is drawn. Unlike `visible`, a node that is not lit still takes touches
    /// and keeps the touch under way: a button that blinks stays tappable through its dark phases.
    [[nodiscard]] bool lit() const { return _lit; }
    void setLit(bool lit);
    /// Whether the node and its subtree take touches.
    [[nodiscard]] bool touchable() const { return _touchable; }
    void setTouchable(bool touchable);
    /// A blend mode of the display tree by name; "auto" inherits.
    [[nodiscard]] const std::string& blendMode() const { return _blendMode; }
    void setBlendMode(std::string_view mode);
    /// The render effect, shared with the other nodes that show it (a duplicate shares it too).
    [[nodiscard]] const base::Ref<filters::Filter>& filter() const { return _filter; }
    /// Detaches the previous, different filter; then the containers take the new one again.
    void setFilter(base::Ref<filters::Filter> filter);

    /// The receiver of the node's touch events, not owned.
    [[nodiscard]] TouchListener* touchListener() const { return _touchListener.get(); }
    void setTouchListener(ListenerRef<TouchListener> listener);
    /// A free slot for the node's owner.
    [[nodiscard]] const std::any& userObject() const { return _userObject; }
    void setUserObject(std::any value) { _userObject = std::move(value); }

    [[nodiscard]] NodeGroup* parent() const { return _parent.peek(); }
    [[nodiscard]] render::Stage* stage() const { return _stage.peek(); }
    [[nodiscard]] bool onStage() const { return _stage.alive(); }
    [[nodiscard]] bool isScene() const { return _isScene; }

    /// The clipping rectangle, made (0, 0, 0, 0) on first access; applies nothing by itself.
    NodeClipping& clipping();
    [[nodiscard]] bool hasClipping() const { return _clipping != nullptr; }

    /// The node's animator, made on first use by the animator's factory (NodeAnimator.h sets it).
    template <class A = NodeAnimator>
    A& animator()
    {
        return static_cast<A&>(animatorObject());
    }
    [[nodiscard]] bool hasAnimator() const { return _animator != nullptr; }
    using AnimatorFactory = base::Ref<base::Object> (*)(Node& node);
    /// Called by the animator layer once; `dispose()` of the made object must stop it and take
    /// it out of its group.
    static void setAnimatorFactory(AnimatorFactory factory);

    /// Size in the parent's space, 0 while off stage.
    [[nodiscard]] float width() const;
    [[nodiscard]] float height() const;

    void toFront();
    void toBack();
    void moveToGroup(NodeGroup& group, int index = -1);
    void removeFromParent(bool dispose = false);

    /// Stage-space (screen pixel) queries; each throws while the node is off stage.
    [[nodiscard]] display::Rectangle getBounds(const Node* targetSpace = nullptr) const;
    [[nodiscard]] Node* hitTest(display::Point localPoint) const;
    [[nodiscard]] display::Point localToGlobal(display::Point local) const;
    [[nodiscard]] display::Point globalToLocal(display::Point global) const;
    [[nodiscard]] display::Matrix getTransformationMatrix(const Node* targetSpace = nullptr) const;

    /// A detached, off-stage copy of exactly this class.
    [[nodiscard]] base::Ref<Node> duplicate() const;
    template <class T>
    [[nodiscard]] base::Ref<T> duplicateAs() const
    {
        return base::cast<T>(duplicate());
    }

    /// Draws the GPU container with the painter, when there is one (`parentAlpha` is not used).
    void renderTo(render::Painter& painter, float parentAlpha = 1);
    /// A new picture of the node in its own space (its own transform and alpha do not apply),
    /// owned by the caller: the design stage, or with `crop` the node's bounds in its parent,
    /// shrunk by `offset` (x and y move in, width and height lose twice theirs). None while the
    /// node is off stage or nothing can draw.
    [[nodiscard]] base::Ref<render::Bitmap> renderToBitmapData(bool crop = false,
                                                               std::optional<display::Rectangle> offset = {});
    /// The uncropped picture kept on the GPU (a texture of the design stage's size, owned by the
    /// caller), for a picture that is only shown again: no read back and no second upload. None as
    /// above.
    [[nodiscard]] base::Ref<render::RenderTexture> renderToTexture();
    /// The same picture without offset as big-endian ARGB values, rows from the top; none as above.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> renderToByteArray(bool crop = false);

    [[nodiscard]] display::Sprite* getGpu() const { return _gpu.get(); }
    /// What tweens and animators may drive: x, y, rotation, scaleX, scaleY, alpha, visible,
    /// lit, touchable. Subclasses chain their own table to this one.
    [[nodiscard]] const tween::Attributes& attributes() const override;

    /// "<id> - <qualified class name> [<tag>]", the tag "null" when there is none.
    [[nodiscard]] virtual std::string toString() const;

    /// Touch dispatch: the listener-side entry; empty here, so subclasses may handle their own.
    void onTouchEvent(TouchEvent& /*event*/) override {}
    /// The wheel hook: the wheel (or a two-finger scroll) moved by `dx`, `dy` screen pixels over
    /// this node (positive `dy`: turned up). Returns whether the node used it; when not, the game
    /// offers it to the groups above, up to the scene. Nothing here.
    virtual bool onScroll(float /*dx*/, float /*dy*/) { return false; }

    // Engine-internal (the engine's classes call these across classes; application code does not).
    virtual void setStage(render::Stage* stage, bool notify = true);
    void _createGpu();
    void _disposeGpu();
    void _createNative();
    void _disposeNative();
    void _render() { render(); }
    void _read(SceneData& data, io::DataInput& bytes);
    void updateClipping(bool dispose = false);
    [[nodiscard]] display::Sprite* _nativeContainer() const { return _native.get(); }
    [[nodiscard]] TouchEvent* _touchEventObject() const { return _touchEvent.get(); }
    /// Stores the base fields of a scene file record as they are, without the setters.
    struct BaseFields {
        std::string id;
        std::string tag;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
        bool visible = true, touchable = true;
    };
    void _storeBaseFields(const BaseFields& fields);
    /// The id of a node that replaces a scene file's reference placeholder.
    void _setId(std::string id) { _id = std::move(id); }

    /// The node counter's next number.
    [[nodiscard]] static std::int32_t nextNumber();

protected:
    /// Subclasses call it whenever their content changes; does nothing off stage.
    void repaint();
    [[nodiscard]] display::Sprite* getNative() const { return _native.get(); }
    void setTouchInternalListener(bool handlesOwnTouches);
    void markAsScene() { _isScene = true; }

    virtual void duplicateProperties(Node& /*copy*/) const {}
    void onDispose() override;

    // Hooks. A class whose nodes go on stage overrides the five render hooks; a class that scene
    // files hold overrides `read`. In Node each throws "<class>.<hook>(): not implemented".
    virtual void render();
    virtual void createGpu();
    virtual void disposeGpu();
    virtual void createNative();
    virtual void disposeNative();
    virtual void read(SceneData& data, io::DataInput& bytes);
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}

private:
    friend class NodeGroup;
    friend class Scene;
    friend class TouchEvent;
    base::Object& animatorObject();
    void updateTouchSubscription();
    void deliverTouches(render::TouchEvent& event);
    void mirror();
    /// Writes the alpha to the display objects: 0 while the node is not lit.
    void applyAlpha();
    [[noreturn]] void notImplemented(std::string_view hook) const;

    std::string _id;
    std::string _tag;
    float _x = 0;
    float _y = 0;
    float _rotation = 0;
    float _scaleX = 1;
    float _scaleY = 1;
    float _alpha = 1;
    bool _visible = true;
    bool _lit = true;
    bool _touchable = true;
    bool _touchInternal = false;
    bool _isScene = false;
    std::string _blendMode = "auto";
    ListenerRef<TouchListener> _touchListener;
    base::Ref<TouchEvent> _touchEvent;
    std::any _userObject;
    base::Ref<NodeClipping> _clipping;
    base::Ref<base::Object> _animator;
    base::Weak<NodeGroup> _parent;
    base::Weak<render::Stage> _stage;
    base::Ref<display::Sprite> _gpu;
    base::Ref<filters::Filter> _filter;
    base::Ref<display::Sprite> _native;
};

}  // namespace velbric::core
