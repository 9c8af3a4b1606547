/*
 * Ties a node to its object through a weak reference, without owning it.
 */
#include "units/unit0/exploration/iso/IsoObjectNode.h"

#include "units/unit0/exploration/iso/IsoObject.h"

namespace units::unit0::exploration::iso {

IsoObjectNode::IsoObjectNode(IsoObject& object) : _object(&object) {}

}  // namespace units::unit0::exploration::iso
