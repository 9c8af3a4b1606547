#include "velbric/ui/SequenceNode.h"

#include <utility>

#include "velbric/core/SceneData.h"
#include "velbric/io/DataInput.h"

namespace velbric::ui {

SequenceNode::SequenceNode(base::Ref<assets::Sequence> sequence) : AbstractSequenceNode(std::move(sequence)) {}

void SequenceNode::setSequence(base::Ref<assets::Sequence> sequence)
{
    if (sequence && sequenceListener() != nullptr && sequence->listener() == nullptr) {
        sequence->bindListener(_listener.owner(), _listener.get());
    }
    AbstractSequenceNode::setSequence(std::move(sequence), false, false);
}

void SequenceNode::bindListener(const base::Object* owner, assets::SequenceListener* listener)
{
    _listener.set(owner, listener);
    if (assets::Sequence* held = sequence()) {
        held->bindListener(owner, listener);
    }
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
bool SequenceNode::playing() const noexcept
{
    return sequence() != nullptr && sequence()->playing();
}
bool SequenceNode::paused() const noexcept
{
    return sequence() != nullptr && sequence()->paused();
}
double SequenceNode::time() const noexcept
{
    return sequence() != nullptr ? sequence()->time() : 0;
}

void SequenceNode::setState(std::int32_t state, std::int32_t loops)
{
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
void SequenceNode::pause(bool pause)
{
    if (const auto held = heldSequence()) {
        held->pause(pause);
    }
}

void SequenceNode::duplicateProperties(core::Node& copy) const
{
    AbstractSequenceNode::duplicateProperties(copy);
    auto& other = static_cast<SequenceNode&>(copy);
    if (const auto& held = heldSequence()) {
        other.adoptSequence(held->duplicateSequence());
        other.repaint();
    }
}

void SequenceNode::onDispose()
{
    if (const auto held = heldSequence()) {
        held->dispose();
    }
    _listener.clear();
    AbstractSequenceNode::onDispose();
}

void SequenceNode::read(core::SceneData& data, io::DataInput& bytes)
{
    AbstractSequenceNode::read(data, bytes);
    const int index = bytes.readInt16();
    adoptSequence(base::cast<assets::Sequence>(data.getSequence(index, false, true)));
}

}  // namespace velbric::ui
