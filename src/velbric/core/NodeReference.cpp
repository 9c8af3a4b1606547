/*
 * Carries the reference index over when a placeholder is duplicated.
 */
#include "velbric/core/NodeReference.h"

namespace velbric::core {

void NodeReference::duplicateProperties(Node& copy) const
{
    static_cast<NodeReference&>(copy)._reference = _reference;
}

}  // namespace velbric::core
