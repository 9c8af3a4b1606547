/*
 * Wraps a played sequence for use on the stage. Setting, reading in and copying the sequence go
 * through the base classes, while the state calls here are passed straight to the sequence held at
 * that moment. The node keeps no state index of its own.
 */
#include "velbric/ui/SequenceNode.h"

#include <utility>

#include "velbric/core/SceneData.h"

namespace velbric::ui {

SequenceNode::SequenceNode(base::Ref<assets::Sequence> sequence) : SequencePlayerNode(std::move(sequence)) {}

void SequenceNode::setSequence(base::Ref<assets::Sequence> sequence)
{
    // The listener goes over before the move, while this parameter still holds the sequence.
    if (sequence) {
        passListener(*sequence);
    }
    AbstractSequenceNode::setSequence(std::move(sequence), false, false);
}

assets::SequenceState* SequenceNode::state() const noexcept
{
    return sequence() != nullptr ? sequence()->state() : nullptr;
}
std::int32_t SequenceNode::stateIndex() const noexcept
{
    return sequence() != nullptr ? sequence()->stateIndex() : -1;
}
std::int32_t SequenceNode::stateCount() const noexcept
{
    return sequence() != nullptr ? sequence()->stateCount() : -1;
}

void SequenceNode::setState(std::int32_t state, std::int32_t loops)
{
    // This copies the Ref, so the call keeps its sequence even if the node is given another
    // meanwhile.
    if (const auto held = heldSequence()) {
        held->setState(state, loops);
    }
}
void SequenceNode::setStateById(std::string_view id, std::int32_t loops)
{
    if (const auto held = heldSequence()) {
        held->setStateById(id, loops);
    }
}

base::Ref<assets::Sequence> SequenceNode::fromTable(core::SceneData& data, int index)
{
    return base::cast<assets::Sequence>(data.getSequence(index, false, true));
}

}  // namespace velbric::ui
