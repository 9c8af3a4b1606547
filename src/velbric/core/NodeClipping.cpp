/*
 * Holds a clipping rectangle and tells the owning node when it changes. The setters, which tweens
 * also reach through attributes(), store the value first and then go through apply(). An animator
 * is made on demand by a factory shared by all clippings, which has to be installed before the
 * first request.
 */
#include "velbric/core/NodeClipping.h"

#include "base/Error.h"
#include "velbric/core/Node.h"

namespace velbric::core {
namespace {

NodeClipping::AnimatorFactory gFactory = nullptr;

}  // namespace

NodeClipping::NodeClipping(Node* node, float x, float y, float width, float height)
    : _node(node), _rect{x, y, width, height}
{
}

void NodeClipping::setX(float v)
{
    _rect.x = v;
    apply();
}

void NodeClipping::setY(float v)
{
    _rect.y = v;
    apply();
}

void NodeClipping::setWidth(float v)
{
    _rect.width = v;
    apply();
}

void NodeClipping::setHeight(float v)
{
    _rect.height = v;
    apply();
}

// Stores all four values before one apply(), so the node updates once and sees no half-changed
// rectangle.
void NodeClipping::setTo(float x, float y, float width, float height)
{
    _rect = {x, y, width, height};
    apply();
}

void NodeClipping::apply()
{
    // A disposed clipping still keeps its rectangle, but no longer belongs to its node.
    Node* node = _node.peek();
    if (node != nullptr && !disposed() && node->hasClipping()) {
        node->updateClipping(false);
    }
}

const tween::Attributes& NodeClipping::attributes() const
{
    // One table serves all clippings; it names member functions, not an instance.
    static const tween::Attributes table(
        "velbric.core::NodeClipping", {
                                          tween::attribute<&NodeClipping::x, &NodeClipping::setX>("x"),
                                          tween::attribute<&NodeClipping::y, &NodeClipping::setY>("y"),
                                          tween::attribute<&NodeClipping::width, &NodeClipping::setWidth>("width"),
                                          tween::attribute<&NodeClipping::height, &NodeClipping::setHeight>("height"),
                                      });
    return table;
}

void NodeClipping::setAnimatorFactory(AnimatorFactory factory)
{
    gFactory = factory;
}

base::Object& NodeClipping::animatorObject()
{
    if (!_animator) {
        // The factory is needed only for the first request; installing another later leaves
        // existing animators as they are.
        if (gFactory == nullptr) {
            throw base::Error("NodeClipping.animator()", "no animator factory is installed");
        }
        _animator = gFactory(*this);
    }
    return *_animator;
}

void NodeClipping::stopAnimator()
{
    if (_animator) {
        _animator->dispose();
    }
}

void NodeClipping::onDispose()
{
    // The node owns this clipping and may drop the last reference inside updateClipping(true); the
    // hold keeps the object alive until this method returns.
    base::Ref<NodeClipping> hold(this);
    if (Node* node = _node.peek(); node != nullptr && node->hasClipping()) {
        node->updateClipping(true);
    }
}

}  // namespace velbric::core
