/*
 * Keeps a scene node's state in plain fields and mirrors it into up to two display containers:
 * `_gpu` for the GPU framework and `_native` for the native path. `setStage` drives their life: on
 * arrival `repaint` makes what is missing from the fields and calls the subclass's `render`; on
 * leaving, both are torn down. Setters write the field first, then whichever container exists, so
 * a change made off stage shows at the next arrival. Touches enter at `_gpu`, or at the stage for
 * a scene, and pass through `deliverTouches` to `_touchEvent`. Subclasses supply the content
 * through the hooks at the end.
 */
#include "velbric/core/Node.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <numbers>
#include <typeinfo>
#include <utility>

#include "base/Error.h"
#include "render/Bitmap.h"
#include "render/BlendMode.h"
#include "render/Painter.h"
#include "render/RenderTexture.h"
#include "render/Stage.h"
#include "render/Touch.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/Sprite.h"
#include "velbric/filters/Filter.h"

namespace velbric::core {
namespace {

// The number the next node will take, shared by all nodes of the process.
std::int32_t gCounter = 0;
// Installed from outside through `setAnimatorFactory`, so this code needs no knowledge of the
// animator's concrete type.
Node::AnimatorFactory gAnimatorFactory = nullptr;

// Nodes hold their rotation in degrees, the containers in radians: 90 becomes about 1.5708.
float radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    // The lambda takes an unsigned char because `std::tolower` is undefined for negative values,
    // which a plain char above 127 may be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The native path gets "normal" for "auto" and "none"; any other name passes unchanged. For a
// changed name the view points at a literal, otherwise into `mode`, so it must not outlive the
// argument.
std::string_view nativeBlendMode(const std::string& mode)
{
    return mode == "auto" || mode == "none" ? std::string_view("normal") : std::string_view(mode);
}

// Without a running game the native path counts as off.
bool nativePathOn()
{
    const Game* game = Game::instance();
    return game != nullptr && game->nativeRender();
}

}  // namespace

// The first node is "#0" and leaves the counter at 1. The id is built in the initialiser list,
// before the body moves the counter on.
Node::Node() : _id("#" + std::to_string(gCounter))
{
    // The counter is one signed 32-bit count; it wraps rather than overflows.
    gCounter = gCounter == std::numeric_limits<std::int32_t>::max() ? 0 : gCounter + 1;
}

Node::~Node() = default;

// Only looks at the counter: two calls with no node made between them return the same number.
std::int32_t Node::nextNumber()
{
    return gCounter;
}

void Node::setTag(std::string_view tag)
{
    _tag = lower(tag);
}

void Node::setX(float x)
{
    _x = x;
    if (_gpu) {
        _gpu->setX(x);
    }
    if (_native) {
        _native->setX(x);
    }
}

void Node::setY(float y)
{
    _y = y;
    if (_gpu) {
        _gpu->setY(y);
    }
    if (_native) {
        _native->setY(y);
    }
}

// Goes through the single setters so that both containers follow; the same holds for `setScale`.
void Node::setPosition(float x, float y)
{
    setX(x);
    setY(y);
}

void Node::setRotation(float degrees)
{
    _rotation = degrees;
    if (_gpu) {
        _gpu->setRotation(radians(degrees));
    }
    if (_native) {
        _native->setRotation(radians(degrees));  // The native tree draws with the same transform.
    }
}

void Node::setScaleX(float scale)
{
    _scaleX = scale;
    if (_gpu) {
        _gpu->setScaleX(scale);
    }
    if (_native) {
        _native->setScaleX(scale);
    }
}

void Node::setScaleY(float scale)
{
    _scaleY = scale;
    if (_gpu) {
        _gpu->setScaleY(scale);
    }
    if (_native) {
        _native->setScaleY(scale);
    }
}

void Node::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setAlpha(float alpha)
{
    _alpha = alpha;
    applyAlpha();
}

// Leaves `_alpha` untouched: a node at 0.5 shows 0 while unlit and 0.5 again once lit.
void Node::setLit(bool lit)
{
    _lit = lit;
    applyAlpha();
}

void Node::applyAlpha()
{
    // A node not lit is transparent on the display; the hit test does not count alpha.
    const float shown = _lit ? _alpha : 0;
    if (_gpu) {
        _gpu->setAlpha(shown);
    }
    if (_native) {
        _native->setAlpha(shown);
    }
}

void Node::setVisible(bool visible)
{
    _visible = visible;
    if (_gpu) {
        _gpu->setVisible(visible);
    }
    if (_native) {
        _native->setVisible(visible);
    }
    // A node that is hidden while it is the last one touched must not stay recorded as such, so
    // the shared touch state is cleared.
    if (!visible && TouchEvent::lastNode.peek() == this) {
        TouchEvent::reset();
    }
}

void Node::setTouchable(bool touchable)
{
    _touchable = touchable;
    if (_gpu) {
        _gpu->setTouchable(touchable);
    }
    // The flag decides whether the node listens at all, so the handler is added or removed along
    // with it.
    updateTouchSubscription();
    if (!touchable && TouchEvent::lastNode.peek() == this) {
        TouchEvent::reset();
    }
}

void Node::setBlendMode(std::string_view mode)
{
    // The name is kept as given, even where the native container is handed a substitute, so
    // `duplicate` and a later container start from the original.
    _blendMode = std::string(mode);
    if (_gpu) {
        _gpu->setBlendMode(render::blendModeFromName(_blendMode));
    }
    if (_native) {
        _native->setBlendMode(render::blendModeFromName(nativeBlendMode(_blendMode)));
    }
}

void Node::setFilter(base::Ref<filters::Filter> filter)
{
    const base::Ref<Node> self(this);  // Detaching may drop the last other hold.
    // Setting the same filter again skips the detach but still asks it for its GPU and native
    // forms. A different one is moved out of `_filter` first, so the node no longer holds it while
    // it detaches.
    if (_filter && _filter != filter) {
        const base::Ref<filters::Filter> old = std::move(_filter);
        old->detach(this);
    }
    _filter = std::move(filter);
    if (_gpu) {
        _gpu->setFilter(_filter ? _filter->getGpu(this) : nullptr);
    }
    if (_native) {
        _native->setFilter(_filter ? _filter->getNative(this) : nullptr);
    }
}

// Replacing one listener with another keeps the existing subscription; only going from none to
// some, or back, can change it.
void Node::setTouchListener(ListenerRef<TouchListener> listener)
{
    _touchListener = std::move(listener);
    updateTouchSubscription();
}

void Node::setTouchInternalListener(bool handlesOwnTouches)
{
    _touchInternal = handlesOwnTouches;
    updateTouchSubscription();
}

NodeClipping& Node::clipping()
{
    // Made on first use, so merely asking for the clipping gives the node one, which later
    // containers then take into account.
    if (!_clipping) {
        _clipping = base::make<NodeClipping>(this);
    }
    return *_clipping;
}

void Node::setAnimatorFactory(AnimatorFactory factory)
{
    gAnimatorFactory = factory;
}

// Made on first use and kept until the node is disposed. The factory must be installed before the
// first call, or this throws.
base::Object& Node::animatorObject()
{
    if (!_animator) {
        if (gAnimatorFactory == nullptr) {
            throw base::Error("Node.animator()", "no animator factory is installed");
        }
        _animator = gAnimatorFactory(*this);
    }
    return *_animator;
}

// Measured on the GPU container, so the answer is 0 while the node has none, whatever it would
// hold on stage.
float Node::width() const
{
    return _gpu ? _gpu->width() : 0.0f;
}

float Node::height() const
{
    return _gpu ? _gpu->height() : 0.0f;
}

void Node::toFront()
{
    if (NodeGroup* p = parent()) {
        // The last index of the group: among 3 nodes, index 2. A node without a parent stays as it
        // is.
        p->setNodeIndex(*this, p->nodeCount() - 1);
    }
}

void Node::toBack()
{
    if (NodeGroup* p = parent()) {
        p->setNodeIndex(*this, 0);
    }
}

void Node::moveToGroup(NodeGroup& group, int index)
{
    group.moveNode(*this, index);
}

// With a parent, the group does the removal and is told whether to dispose; without one, the node
// has to dispose itself.
void Node::removeFromParent(bool dispose)
{
    if (NodeGroup* p = parent()) {
        p->removeNode(*this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

display::Rectangle Node::getBounds(const Node* targetSpace) const
{
    // Bounds need a container that is joined to a stage, so this throws instead of returning an
    // empty rectangle. The other coordinate queries below keep the same rule.
    if (!_gpu || !onStage()) {
        throw base::Error("Node.getBounds()", "node must be in stage", toString());
    }
    if (targetSpace != nullptr && (!targetSpace->_gpu || !targetSpace->onStage())) {
        throw base::Error("Node.getBounds()", "targetSpace must be in stage", toString());
    }
    // A null target space means the stage itself. The casts give both branches of the conditional
    // one common pointer type.
    return _gpu->getBounds(targetSpace != nullptr ? static_cast<render::DisplayObject*>(targetSpace->_gpu.get())
                                                  : static_cast<render::DisplayObject*>(stage()));
}

// Asks the container what lies under the point, then maps that display object back to the node
// that owns it. The result need not be this node, and it is null when the object found has no
// display base or no node.
Node* Node::hitTest(display::Point localPoint) const
{
    if (!_gpu || !onStage()) {
        throw base::Error("Node.hitTest()", "node must be in stage", toString());
    }
    render::DisplayObject* hit = _gpu->hitTest(localPoint);
    display::DisplayObjectBase* r = display::renderObject(hit);
    return r != nullptr ? r->node() : nullptr;
}

display::Point Node::localToGlobal(display::Point local) const
{
    if (!_gpu || !onStage()) {
        throw base::Error("Node.localToGlobal()", "node must be in stage", toString());
    }
    return _gpu->localToGlobal(local);
}

display::Point Node::globalToLocal(display::Point global) const
{
    if (!_gpu || !onStage()) {
        throw base::Error("Node.globalToLocal()", "node must be in stage", toString());
    }
    return _gpu->globalToLocal(global);
}

display::Matrix Node::getTransformationMatrix(const Node* targetSpace) const
{
    if (!_gpu || !onStage()) {
        throw base::Error("Node.getTransformationMatrix()", "node must be in stage", toString());
    }
    if (targetSpace != nullptr && (!targetSpace->_gpu || !targetSpace->onStage())) {
        throw base::Error("Node.getTransformationMatrix()", "targetSpace must be in stage", toString());
    }
    return _gpu->getTransformationMatrix(targetSpace != nullptr
                                             ? static_cast<render::DisplayObject*>(targetSpace->_gpu.get())
                                             : static_cast<render::DisplayObject*>(stage()));
}

base::Ref<Node> Node::duplicate() const
{
    base::Ref<Node> copy = makeEmpty();
    // `typeid` on a reference gives the dynamic type. A subclass that merely inherits `makeEmpty`
    // would yield an object of its base class, and its own properties would have nowhere to go, so
    // this is refused.
    const Node& made = *copy;
    if (typeid(made) != typeid(*this)) {
        throw base::Error("Node.duplicate()", "class does not declare VELBRIC_NODE", std::string(className()));
    }
    const std::size_t hash = _id.find('#');
    // The new node's constructor has already moved the counter on, so its number is one behind; a
    // counter of 0 means it has just wrapped, and the number was the largest. Copying "door#4"
    // with the counter now at 10 gives "door#9". An id without '#' is kept whole as the prefix.
    const std::int32_t last = gCounter == 0 ? std::numeric_limits<std::int32_t>::max() : gCounter - 1;
    copy->_id = _id.substr(0, hash) + "#" + std::to_string(last);
    copy->_tag = _tag;
    copy->_x = _x;
    copy->_y = _y;
    copy->_rotation = _rotation;
    copy->_scaleX = _scaleX;
    copy->_scaleY = _scaleY;
    copy->_alpha = _alpha;
    copy->_visible = _visible;
    copy->_lit = _lit;
    copy->_touchable = _touchable;
    copy->_touchInternal = _touchInternal;
    copy->_blendMode = _blendMode;
    copy->_filter = _filter;  // Shared, not copied.
    if (_clipping) {
        // A clipping refers to its node, so the copy gets one of its own with the same rectangle.
        copy->_clipping = base::make<NodeClipping>(copy.get(), _clipping->x(), _clipping->y(), _clipping->width(),
                                                   _clipping->height());
    }
    // Runs last, so a subclass finds the base fields already filled in.
    duplicateProperties(*copy);
    return copy;
}

const tween::Attributes& Node::attributes() const
{
    // Built once, on the first call, and shared by all nodes. Each entry pairs a getter with its
    // setter, so a tweened value reaches the containers just as a direct call does.
    static const tween::Attributes table(kClassName,
                                         {
                                             tween::attribute<&Node::x, &Node::setX>("x"),
                                             tween::attribute<&Node::y, &Node::setY>("y"),
                                             tween::attribute<&Node::rotation, &Node::setRotation>("rotation"),
                                             tween::attribute<&Node::scaleX, &Node::setScaleX>("scaleX"),
                                             tween::attribute<&Node::scaleY, &Node::setScaleY>("scaleY"),
                                             tween::attribute<&Node::alpha, &Node::setAlpha>("alpha"),
                                             tween::attribute<&Node::visible, &Node::setVisible>("visible"),
                                             tween::attribute<&Node::lit, &Node::setLit>("lit"),
                                             tween::attribute<&Node::touchable, &Node::setTouchable>("touchable"),
                                         });
    return table;
}

void Node::renderTo(render::Painter& painter, float /*parentAlpha*/)
{
    if (_gpu) {
        painter.drawObject(*_gpu);
    }
}

// Draws the node into a picture of the whole stage and then cuts a rectangle out of it. Returns an
// empty reference when there is no container, stage or painter.
base::Ref<render::Bitmap> Node::renderToBitmapData(bool crop, std::optional<display::Rectangle> offset)
{
    render::Painter* painter = render::Painter::current();
    render::Stage* s = stage();
    if (!_gpu || s == nullptr || painter == nullptr) {
        return {};
    }
    const int stageWidth = s->stageWidth();
    const int stageHeight = s->stageHeight();
    base::Ref<render::Bitmap> capture = painter->drawToBitmap(*_gpu, stageWidth, stageHeight, 0xFFFFFFFF);
    // Cropping uses the bounds in the parent's space; without cropping, or without a parent, the
    // rectangle is a fixed 1024 by 768, whatever the stage size.
    display::Rectangle r = crop && parent() != nullptr ? getBounds(parent()) : display::Rectangle{0, 0, 1024, 768};
    if (offset) {
        // The offset's x and y shift the rectangle, while its width and height are taken off
        // twice, once for each side: {10, 20, 200, 100} with offset {5, 5, 10, 10} becomes {15,
        // 25, 180, 80}.
        r = {r.x + offset->x, r.y + offset->y, r.width - 2 * offset->width, r.height - 2 * offset->height};
    }
    // When the rectangle is exactly the stage, the capture is already the answer and no copy is
    // made.
    if (r == display::Rectangle{0, 0, static_cast<float>(stageWidth), static_cast<float>(stageHeight)}) {
        return capture;
    }
    // Fractions are cut off, so 99.7 gives 99 pixels, and a size made negative by the offset
    // becomes 0.
    auto picture = base::make<render::Bitmap>(std::max(0, static_cast<int>(r.width)),
                                              std::max(0, static_cast<int>(r.height)), 0xFFFFFFFF);
    picture->copyPixels(*capture, r, {0, 0});
    return picture;
}

base::Ref<render::RenderTexture> Node::renderToTexture()
{
    render::Painter* painter = render::Painter::current();
    render::Stage* s = stage();
    if (!_gpu || s == nullptr || painter == nullptr) {
        return {};
    }
    return painter->drawToTexture(*_gpu, s->stageWidth(), s->stageHeight(), 0xFFFFFFFF);
}

std::optional<std::vector<std::uint8_t>> Node::renderToByteArray(bool crop)
{
    base::Ref<render::Bitmap> picture = renderToBitmapData(crop);
    if (!picture) {
        return std::nullopt;
    }
    return picture->toArgbBytes();
}

// For id "#3", class name "Door" and no tag the text is "#3 - Door [null]".
std::string Node::toString() const
{
    std::string text = _id;
    text.append(" - ").append(className()).append(" [").append(_tag.empty() ? "null" : _tag).append("]");
    return text;
}

void Node::setStage(render::Stage* stage, bool notify)
{
    render::Stage* old = _stage.peek();
    if (old == stage) {
        return;
    }
    // Must run before `_stage` changes, because afterwards `stage()` no longer leads to the old
    // stage and the handler would stay there. Clearing `_touchEvent` lets
    // `updateTouchSubscription` subscribe afresh on the next stage.
    if (_isScene && old != nullptr && old->hasTouchHandler(this)) {
        old->removeTouchHandler(this);
        _touchEvent = nullptr;
    }
    _stage = stage;
    if (_gpu) {
        _gpu->setBase(stage);
    }
    if (stage != nullptr) {
        repaint();
        if (_isScene) {
            updateTouchSubscription();  // A scene listens to the stage, which it has only now.
        }
        if (notify) {
            // Called after `repaint`, so the hook finds the containers in place;
            // `onRemovedFromStage` in turn runs when they are already gone.
            onAddedToStage();
        }
    } else {
        _disposeGpu();
        _disposeNative();
        if (notify) {
            onRemovedFromStage();
        }
    }
}

void Node::repaint()
{
    if (!onStage()) {
        return;
    }
    if (!_gpu) {
        _createGpu();
    }
    // The native container follows the game's setting at each repaint: switched on, it is made
    // here; switched off, it is torn down here.
    if (nativePathOn()) {
        if (!_native) {
            _createNative();
        }
    } else if (_native) {
        _disposeNative();
    }
    // By now the GPU container exists, and the native one too if its path is on, so `render` can
    // fill them.
    render();
}

void Node::_createGpu()
{
    if (_gpu) {
        return;
    }
    // A fresh container knows nothing of earlier setter calls, so every stored property is applied
    // before the subclass's `createGpu` runs. A new mirrored property needs a line here as well as
    // in its setter.
    _gpu = base::make<display::Sprite>();
    _gpu->setBase(stage());
    _gpu->setNode(this);
    _gpu->setX(_x);
    _gpu->setY(_y);
    _gpu->setRotation(radians(_rotation));
    _gpu->setScaleX(_scaleX);
    _gpu->setScaleY(_scaleY);
    _gpu->setAlpha(_lit ? _alpha : 0);
    _gpu->setVisible(_visible);
    _gpu->setTouchable(_touchable);
    _gpu->setBlendMode(render::blendModeFromName(_blendMode));
    if (_clipping) {
        _gpu->setClip(_clipping->rectangle());
    }
    if (_filter) {
        _gpu->setFilter(_filter->getGpu(this));
    }
    try {
        createGpu();
    } catch (...) {
        // Moving it out leaves `_gpu` null, so the next `repaint` tries again from the start.
        base::Ref<display::Sprite> gpu = std::move(_gpu);  // Half-built: no hook will tear it down.
        gpu->dispose();
        throw;
    }
    updateTouchSubscription();
}

void Node::_disposeGpu()
{
    if (!_gpu) {
        return;
    }
    // The subclass's hook goes first, while `_gpu` still stands and its content can be reached.
    disposeGpu();
    if (_filter) {
        // The node's GPU filter goes with the container; the node keeps the filter for the next one.
        const base::Ref<filters::Filter> kept = std::move(_filter);
        kept->detach(this);
        _filter = kept;
    }
    // From here on the node counts as having no container, so setters called during the teardown
    // only store their values.
    base::Ref<display::Sprite> gpu = std::move(_gpu);
    gpu->removeTouchHandler(this);
    if (_isScene) {
        // When `setStage` has taken the scene off, the stage is already null and its handler
        // already removed; this serves a scene torn down while still on its stage.
        if (render::Stage* s = stage()) {
            s->removeTouchHandler(this);
        }
    }
    gpu->removeFromParent();
    gpu->dispose();
    _touchEvent = nullptr;
}

// The counterpart of `_createGpu`, with the clipping given as a scroll rectangle and the blend
// mode passed through `nativeBlendMode`.
void Node::_createNative()
{
    if (_native) {
        return;
    }
    _native = base::make<display::Sprite>();
    _native->setX(_x);
    _native->setY(_y);
    _native->setRotation(radians(_rotation));
    _native->setScaleX(_scaleX);
    _native->setScaleY(_scaleY);
    _native->setAlpha(_lit ? _alpha : 0);
    _native->setVisible(_visible);
    _native->setTouchable(false);  // Native containers take no touches and carry no node.
    _native->setBlendMode(render::blendModeFromName(nativeBlendMode(_blendMode)));
    if (_clipping) {
        _native->setScrollRect(_clipping->rectangle());
    }
    if (_filter) {
        _native->setFilter(_filter->getNative(this));
    }
    try {
        createNative();
    } catch (...) {
        base::Ref<display::Sprite> native = std::move(_native);
        native->dispose();
        throw;
    }
}

void Node::_disposeNative()
{
    if (!_native) {
        return;
    }
    // As in `_disposeGpu`, the subclass lets go of its content before the container is detached
    // and disposed.
    disposeNative();
    base::Ref<display::Sprite> native = std::move(_native);
    native->removeFromParent();
    native->dispose();
}

// With `dispose` set, drops the clipping and lifts it from both containers; otherwise pushes the
// current rectangle to them.
void Node::updateClipping(bool dispose)
{
    if (dispose) {
        _clipping = nullptr;
        if (_gpu) {
            _gpu->setClip(std::nullopt);
        }
        if (_native) {
            _native->setScrollRect(std::nullopt);
        }
        return;
    }
    if (!_clipping) {
        return;
    }
    const display::Rectangle& r = _clipping->rectangle();
    if (_gpu) {
        // In this update a width or height of 0 lifts the GPU clip, while the native container is
        // given the rectangle as it is.
        _gpu->setClip(r.width > 0 && r.height > 0 ? std::optional(r) : std::nullopt);
    }
    if (_native) {
        _native->setScrollRect(r);
    }
}

void Node::_read(SceneData& data, io::DataInput& bytes)
{
    read(data, bytes);
}

// Writes the fields directly, past the setters, so existing containers do not change; the values
// show when containers are next made.
void Node::_storeBaseFields(const BaseFields& f)
{
    _id = f.id;
    _tag = f.tag;
    _x = f.x;
    _y = f.y;
    _rotation = f.rotation;
    _scaleX = f.scaleX;
    _scaleY = f.scaleY;
    _alpha = f.alpha;
    _visible = f.visible;
    _touchable = f.touchable;
}

// Brings the subscription in line with the node's state and may be called at any time, since it
// acts only on a difference. `_touchEvent` is the record of it: set while the handler is added,
// null otherwise. A touchable node with neither a listener nor internal handling does not
// subscribe.
void Node::updateTouchSubscription()
{
    if (!_gpu) {
        return;
    }
    const bool wants = _touchable && (_touchListener || _touchInternal);
    if (wants && !_touchEvent) {
        render::DisplayObject* source = _gpu.get();
        if (_isScene) {
            source = stage();
            if (source == nullptr) {
                return;  // A scene listens to the whole stage, and only once it is on it.
            }
        }
        _touchEvent = base::make<TouchEvent>(this);
        // The lambda holds a bare `this`, so the handler has to be removed before the node dies;
        // `_disposeGpu` sees to that.
        source->addTouchHandler(this, [this](render::TouchEvent& e) { deliverTouches(e); });
    } else if (!wants && _touchEvent) {
        _touchEvent = nullptr;
        if (_isScene) {
            if (render::Stage* s = stage()) {
                s->removeTouchHandler(this);
            }
        } else {
            _gpu->removeTouchHandler(this);
        }
    }
}

void Node::deliverTouches(render::TouchEvent& event)
{
    // An event may still arrive after the node has unsubscribed; it is dropped.
    if (!_touchEvent) {
        return;
    }
    const Game* game = Game::instance();
    base::Ref<TouchEvent> hold = _touchEvent;  // The listener may dispose this node.
    hold->deliver(event, _isScene, _touchInternal, game != nullptr && game->multitouch());
}

void Node::onDispose()
{
    // Passes false because the node is already being disposed; true could lead back into
    // `dispose`.
    removeFromParent(false);
    if (_animator) {
        base::Ref<base::Object> animator = std::move(_animator);
        animator->dispose();
    }
    if (_clipping) {
        _clipping->stopAnimator();
        _clipping = nullptr;
    }
    // Both calls return at once if leaving the stage has already torn the containers down; they
    // matter for a node that still has them.
    _disposeGpu();
    _disposeNative();
    // Has to come after `_disposeGpu`, which puts the filter back into `_filter` for a next
    // container. Here there is none to come, so the node lets go of it for good.
    if (_filter) {
        const base::Ref<filters::Filter> filter = std::move(_filter);
        filter->detach(this);
    }
}

// The error names the concrete class, so a missing `render` in a class named "Door" reads
// "Door.render()".
void Node::notImplemented(std::string_view hook) const
{
    throw base::Error(std::string(className()) + "." + std::string(hook) + "()", "not implemented");
}

// These defaults throw, so a subclass lacking a hook fails when the hook is first called:
// `createGpu` and `render` on reaching a stage, `createNative` only with the native path on,
// `read` only when loaded from data.
void Node::render()
{
    notImplemented("render");
}
void Node::createGpu()
{
    notImplemented("createGpu");
}
void Node::disposeGpu()
{
    notImplemented("disposeGpu");
}
void Node::createNative()
{
    notImplemented("createNative");
}
void Node::disposeNative()
{
    notImplemented("disposeNative");
}
void Node::read(SceneData& /*data*/, io::DataInput& /*bytes*/)
{
    notImplemented("read");
}

}  // namespace velbric::core
