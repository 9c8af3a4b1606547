#pragma once

#include "base/Ref.h"
#include "render/DisplayObject.h"

namespace velbric::core {
class Node;
}

namespace velbric::display {

/// What the engine's four render objects add to the framework's display objects: the node whose
/// container or content they are, and the root of the tree they are in (the GPU stage while
/// their node is on stage), stored so that the root query needs no walk up the tree.
/// Neither is owned: both are forgotten when the object is disposed.
class DisplayObjectBase {
public:
    virtual ~DisplayObjectBase() = default;

    [[nodiscard]] render::DisplayObject* base() const { return _base.peek(); }
    virtual void setBase(render::DisplayObject* root) { _base = root; }
    [[nodiscard]] core::Node* node() const;
    virtual void setNode(core::Node* node);

protected:
    void forget()
    {
        _base.reset();
        _node.reset();
    }

private:
    base::Weak<render::DisplayObject> _base;
    base::Weak<base::Object> _node;
};

/// The render-object side of a display object, or none for a foreign one.
DisplayObjectBase* renderObject(render::DisplayObject* object);

}  // namespace velbric::display
