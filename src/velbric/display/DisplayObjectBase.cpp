/*
 * Keeps the node link as a weak reference to its object base and casts it back here, where `Node`
 * is a complete type.
 */
#include "velbric/display/DisplayObjectBase.h"

#include "velbric/core/Node.h"

namespace velbric::display {

core::Node* DisplayObjectBase::node() const
{
    return static_cast<core::Node*>(_node.peek());
}

void DisplayObjectBase::setNode(core::Node* node)
{
    _node = static_cast<base::Object*>(node);
}

DisplayObjectBase* renderObject(render::DisplayObject* object)
{
    return dynamic_cast<DisplayObjectBase*>(object);
}

}  // namespace velbric::display
