#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "velbric/assets/Sequence.h"
#include "velbric/ui/AbstractImageNode.h"

namespace velbric::ui {

/// An image node that shows the current frame of the one sequence it holds, with the node's align,
/// colour and smoothing, and lets a touch count only where the frame's mask is set. Owned by its
/// group.
class AbstractSequenceNode : public AbstractImageNode {
public:
    [[nodiscard]] assets::Sequence* sequence() const noexcept { return _sequence.get(); }

protected:
    /// Keeps the sequence without linking it to the node or giving it a state.
    explicit AbstractSequenceNode(base::Ref<assets::Sequence> sequence = nullptr);

    /// Leaves the old sequence's state (if asked), unlinks and detaches it, links and detaches the
    /// new one, sets its state if asked, and repaints.
    void setSequence(base::Ref<assets::Sequence> sequence, bool stopOld = true, bool playNew = true,
                     std::int32_t playNewState = 0, std::int32_t playNewLoops = 0);
    [[nodiscard]] const base::Ref<assets::Sequence>& heldSequence() const noexcept { return _sequence; }
    /// Holds a sequence as read or duplicated, linked to the node, without any other step.
    void adoptSequence(base::Ref<assets::Sequence> sequence);

    void render() override;
    bool customHitTest(const display::Rectangle& bounds, const display::Point& point, int touchMargin) override;
    void disposeGpu() override;
    void disposeNative() override;

private:
    base::Ref<assets::Sequence> _sequence;
};

}  // namespace velbric::ui
