#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include "base/Ref.h"
#include "velbric/assets/Sequence.h"
#include "velbric/ui/AbstractSequenceNode.h"
#include "velbric/ui/PlayerNode.h"

namespace velbric::ui {

class SequenceNode;
using SequencePlayerNode = PlayerNode<SequenceNode, AbstractSequenceNode, assets::Sequence, assets::SequenceListener>;

/// The node that scene files and code create to show a sequence: it forwards the state changes to
/// the sequence and gives it the listener set on the node. Owns the sequence it holds when it is
/// disposed; one replaced through `setSequence` belongs to whoever set it.
class SequenceNode : public SequencePlayerNode {
    VELBRIC_NODE(SequenceNode, "velbric.ui::SequenceNode")
public:
    explicit SequenceNode(base::Ref<assets::Sequence> sequence = nullptr);

    /// Shows another sequence without leaving the old one's state or giving the new one a state;
    /// the node's listener goes to the new one if it has none.
    void setSequence(base::Ref<assets::Sequence> sequence);
    using AbstractSequenceNode::sequence;

    [[nodiscard]] assets::SequenceListener* sequenceListener() const noexcept { return nodeListener(); }
    template <class T>
    requires std::derived_from<T, base::Object> && std::derived_from<T, assets::SequenceListener>
    void setSequenceListener(T* listener) { bindListener(listener, listener); }
    template <class T>
    void setSequenceListener(const base::Ref<T>& listener)
    {
        setSequenceListener(listener.get());
    }
    void setSequenceListener(std::nullptr_t) { bindListener(nullptr, nullptr); }

    /// The sequence's values; without one: none, -1, -1 (and `playing`, `paused`, `time`).
    [[nodiscard]] assets::SequenceState* state() const noexcept;
    [[nodiscard]] std::int32_t stateIndex() const noexcept;
    [[nodiscard]] std::int32_t stateCount() const noexcept;

    // The sequence's operations; nothing without one (and `pause`).
    void setState(std::int32_t state, std::int32_t loops = 0);
    void setStateById(std::string_view id, std::int32_t loops = 0);

private:
    friend SequencePlayerNode;
    static const base::Ref<assets::Sequence>& held(const SequenceNode& node) { return node.heldSequence(); }
    static void adopt(SequenceNode& node, base::Ref<assets::Sequence> sequence)
    {
        node.adoptSequence(std::move(sequence));
    }
    static base::Ref<assets::Sequence> copyOf(const assets::Sequence& sequence) { return sequence.duplicateSequence(); }
    static base::Ref<assets::Sequence> fromTable(core::SceneData& data, int index);
};

}  // namespace velbric::ui
