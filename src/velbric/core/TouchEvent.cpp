/*
 * Turns a render touch event into the touches one listening node may hear, then calls its
 * handlers. deliver() first selects by place, then passes each candidate through accept(), which
 * applies the ownership rule, and clear() drops the render pointers afterwards. The owner state is
 * static, so all listening nodes share it. An ended owner is only flagged here and keeps input
 * until releaseEndedOwner() runs.
 */
#include "velbric/core/TouchEvent.h"

#include <algorithm>

#include "base/Error.h"
#include "render/Stage.h"
#include "render/Touch.h"
#include "velbric/core/Node.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/display/DisplayObjectBase.h"
#include "velbric/display/Sprite.h"

namespace velbric::core {

// -1 means that no touch owns input.
int TouchEvent::lastId = -1;
// Weak, so ownership does not keep a node alive; once the node is freed, touchableOnStage() gets
// null and another touch can take over.
base::Weak<Node> TouchEvent::lastNode;
bool TouchEvent::resetLast = false;
// Ids of touches refused when they began. Each stays until its end reaches accept() or reset()
// clears the list.
std::vector<int> TouchEvent::ignored = [] {
    std::vector<int> v;
    v.reserve(16);
    return v;
}();

void TouchEvent::reset()
{
    lastId = -1;
    lastNode.reset();
    resetLast = false;
    ignored.clear();
}

void TouchEvent::releaseEndedOwner()
{
    if (resetLast) {
        lastId = -1;
        lastNode.reset();
        resetLast = false;
    }
}

bool TouchEvent::touchableOnStage(const Node* node)
{
    if (node == nullptr || !node->onStage()) {
        return false;
    }
    // One hidden or untouchable ancestor is enough to rule the node out, so the walk goes up to
    // the root.
    for (const Node* n = node; n != nullptr; n = n->parent()) {
        if (!n->visible() || !n->touchable()) {
            return false;
        }
    }
    return true;
}

const Touch& TouchEvent::touchAt(int index) const
{
    if (index < 0 || index >= _count) {
        throw base::RangeError("TouchEvent.touchAt()", "Index out of range", std::to_string(index));
    }
    return _touches[static_cast<std::size_t>(index)];
}

const Touch* TouchEvent::getTouch(std::string_view phase, int id) const
{
    for (int i = 0; i < _count; ++i) {
        const Touch& t = _touches[static_cast<std::size_t>(i)];
        if ((phase.empty() || t.phase() == phase) && (id < 0 || t.id() == id)) {
            return &t;
        }
    }
    return nullptr;
}

std::vector<const Touch*>& TouchEvent::getTouches(std::vector<const Touch*>& result, std::string_view phase) const
{
    // Matches are appended: what the caller's vector already holds stays in it.
    for (int i = 0; i < _count; ++i) {
        const Touch& t = _touches[static_cast<std::size_t>(i)];
        if (phase.empty() || t.phase() == phase) {
            result.push_back(&t);
        }
    }
    return result;
}

bool TouchEvent::accept(const render::Touch& touch, bool multitouch)
{
    using render::TouchPhase;
    if (touch.phase() == TouchPhase::Hover) {
        return false;
    }
    if (multitouch) {
        return true;
    }
    // Only the id is compared, not the node, so the owning touch is accepted at each listening
    // node that it reaches.
    if (touch.id() == lastId) {
        if (touch.phase() == TouchPhase::Ended) {
            // The owner is not freed yet, because other nodes may still have to receive this same
            // end.
            resetLast = true;
        }
        return true;
    }
    if (touch.phase() == TouchPhase::Began) {
        // A touch refused at one node stays refused at the next node that hears the same
        // beginning.
        if (std::find(ignored.begin(), ignored.end(), touch.id()) != ignored.end()) {
            return false;
        }
        // While touch 0 has a touchable owner, a beginning touch 1 is put on the ignored list. If
        // that owner is then hidden, touch 1 still stays ignored until it ends, but a newly begun
        // touch 2 can become the owner.
        if (touchableOnStage(lastNode.peek()) || !touchableOnStage(_node.peek())) {
            ignored.push_back(touch.id());
            return false;
        }
        lastId = touch.id();
        lastNode = _node;
        resetLast = false;
        return true;
    }
    if (touch.phase() == TouchPhase::Ended) {
        std::erase(ignored, touch.id());
    }
    return false;
}

namespace {

/// Whether a touch landed on something that the game lays above the scene (the loading screen,
/// an alert): a scene hears the touches on its nodes, on the empty stage, and on nodes that left
/// it during the touch, but not those.
bool overlaid(const render::Touch& touch, const render::DisplayObject* scene)
{
    const render::DisplayObject* target = touch.target();
    if (target == nullptr || dynamic_cast<const render::Stage*>(target) != nullptr) {
        return false;
    }
    // Walking up from the target, meeting the scene first means the touch is inside it; meeting
    // the stage first means it hit something outside the scene.
    for (const render::DisplayObject* o = target; o != nullptr; o = o->parent()) {
        if (o == scene) {
            return false;
        }
        if (dynamic_cast<const render::Stage*>(o) != nullptr) {
            return true;
        }
    }
    return false;  // Detached since it was hit: it was the scene's.
}

}  // namespace

void TouchEvent::deliver(render::TouchEvent& event, bool allTouches, bool handlesOwn, bool multitouch)
{
    Node* node = _node.peek();
    if (node == nullptr) {
        return;
    }
    // A handler may drop the last other reference to the node, which is still used between and
    // after the calls.
    base::Ref<Node> holdNode(node);
    const render::DisplayObject* container = node->getGpu();
    _gpu.clear();
    for (const render::Touch* t : event.touches()) {
        const bool inside = container != nullptr && t->isTouching(*container);
        if (inside || (allTouches && !overlaid(*t, container))) {
            _gpu.push_back(t);
        }
    }
    _timestamp = event.timestamp();
    _count = 0;
    for (const render::Touch* t : _gpu) {
        if (!accept(*t, multitouch)) {
            continue;
        }
        // Slots are reused and grow only when needed. The reference below is taken after the
        // growth, which may move the vector's elements.
        if (static_cast<std::size_t>(_count) == _touches.size()) {
            _touches.emplace_back();
        }
        Touch& touch = _touches[static_cast<std::size_t>(_count++)];
        touch._gpu = t;
        // The node hit is the deepest render object's node; the empty stage names the listener.
        Node* hit = nullptr;
        // The hit object itself may have no node, so the search climbs to the nearest ancestor
        // that has one.
        for (render::DisplayObject* o = t->target(); o != nullptr && hit == nullptr; o = o->parent()) {
            if (dynamic_cast<render::Stage*>(o) != nullptr) {
                break;  // The empty stage: the listening node.
            }
            if (display::DisplayObjectBase* r = display::renderObject(o)) {
                hit = r->node();
            }
        }
        touch._node = hit != nullptr ? hit : node;
    }
    if (_count == 0) {
        clear();
        return;
    }
    // Clears on every way out, also when a handler throws. Declared after holdNode, it is
    // destroyed first, so the event is cleared while the node is still held.
    struct Cleanup {
        TouchEvent& event;
        ~Cleanup() { event.clear(); }
    } cleanup{*this};
    TouchListener* listener = node->touchListener();
    // A node that is its own listener is skipped here, or its handler would run twice for one
    // delivery.
    if (handlesOwn && listener != static_cast<TouchListener*>(node)) {
        node->onTouchEvent(*this);
    }
    // The listener is fetched again because the node's own handler may have replaced, removed or
    // freed it.
    if (TouchListener* l = node->touchListener()) {
        l->onTouchEvent(*this);
    }
}

void TouchEvent::clear()
{
    _count = 0;
    for (Touch& t : _touches) {
        t._gpu = nullptr;
        t._node = nullptr;
    }
    // One slot must remain, since touch() returns the front element without checking the count.
    if (_touches.size() > 1) {
        _touches.resize(1);
    }
    _gpu.clear();
}

}  // namespace velbric::core
