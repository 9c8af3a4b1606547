#pragma once

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace units::unit0::exploration::iso {

class IsoObject;

/// The node of a map object: a plain group that knows its object, so that a touch on the node
/// leads back to it. Owned by its object; others may add children (tap ghosts).
class IsoObjectNode : public velbric::core::NodeGroup {
    VELBRIC_NODE(IsoObjectNode, "units.unit0.exploration.iso::IsoObjectNode")
public:
    IsoObjectNode() = default;
    explicit IsoObjectNode(IsoObject& object);

    /// None once the object is gone.
    [[nodiscard]] IsoObject* object() const { return _object.peek(); }

private:
    base::Weak<IsoObject> _object;
};

}  // namespace units::unit0::exploration::iso
