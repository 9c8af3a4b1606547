#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include "base/Ref.h"
#include "velbric/assets/Sequence.h"
#include "velbric/ui/AbstractSequenceNode.h"

namespace velbric::ui {

/// The node that scene files and code create to show a sequence: it forwards the state changes to
/// the sequence and gives it the listener set on the node. Owns the sequence it holds when it is
/// disposed; one replaced through `setSequence` belongs to whoever set it.
class SequenceNode : public AbstractSequenceNode {
    VELBRIC_NODE(SequenceNode, "velbric.ui::SequenceNode")
public:
    explicit SequenceNode(base::Ref<assets::Sequence> sequence = nullptr);

    /// Shows another sequence without leaving the old one's state or giving the new one a state;
    /// the node's listener goes to the new one if it has none.
    void setSequence(base::Ref<assets::Sequence> sequence);
    using AbstractSequenceNode::sequence;

    [[nodiscard]] assets::SequenceListener* sequenceListener() const noexcept { return _listener.get(); }
    template <class T>
    requires std::derived_from<T, base::Object> && std::derived_from<T, assets::SequenceListener>
    void setSequenceListener(T* listener) { bindListener(listener, listener); }
    template <class T>
    void setSequenceListener(const base::Ref<T>& listener)
    {
        setSequenceListener(listener.get());
    }
    void setSequenceListener(std::nullptr_t) { bindListener(nullptr, nullptr); }

    /// The sequence's values; without one: none, -1, -1, false, false, 0.
    [[nodiscard]] assets::SequenceState* state() const noexcept;
    [[nodiscard]] std::int32_t stateIndex() const noexcept;
    [[nodiscard]] std::int32_t stateCount() const noexcept;
    [[nodiscard]] bool playing() const noexcept;
    [[nodiscard]] bool paused() const noexcept;
    [[nodiscard]] double time() const noexcept;

    // The sequence's operations; nothing without one.
    void setState(std::int32_t state, std::int32_t loops = 0);
    void setStateById(std::string_view id, std::int32_t loops = 0);
    void pause(bool pause);

protected:
    void duplicateProperties(core::Node& copy) const override;
    void onDispose() override;
    /// int16 index into the scene file's sequence table; the table's own object, none outside it.
    void read(core::SceneData& data, io::DataInput& bytes) override;

private:
    void bindListener(const base::Object* owner, assets::SequenceListener* listener);

    assets::ListenerSlot<assets::SequenceListener> _listener;
};

}  // namespace velbric::ui
