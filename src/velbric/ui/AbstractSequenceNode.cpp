/*
 * Connects the held sequence to the image objects of its node. `render` gives the sequence its
 * drawing targets, and the dispose methods withdraw them before the base class releases the
 * objects. `setSequence` finishes with the old sequence before it links the new one, and touches
 * are tested against the frame of the animation that the sequence shows at that moment.
 */
#include "velbric/ui/AbstractSequenceNode.h"

#include <utility>

#include "velbric/ui/AbstractAnimationNode.h"

namespace velbric::ui {

AbstractSequenceNode::AbstractSequenceNode(base::Ref<assets::Sequence> sequence) : _sequence(std::move(sequence)) {}

void AbstractSequenceNode::setSequence(base::Ref<assets::Sequence> sequence, bool stopOld, bool playNew,
                                       std::int32_t playNewState, std::int32_t playNewLoops)
{
    if (_sequence) {
        const base::Ref<assets::Sequence> old = _sequence;
        if (stopOld) {
            old->setState(-1);  // Also clears the picture it still draws on.
        }
        // Detached only after the state change, since without its targets the old sequence could
        // not clear the picture.
        old->setNode(nullptr);
        old->renderTo(nullptr, nullptr);
    }
    _sequence = std::move(sequence);
    if (_sequence) {
        const base::Ref<assets::Sequence> held = _sequence;
        held->setNode(this);
        held->renderTo(nullptr, nullptr);
        if (playNew) {
            // Runs while the targets are still null; the sequence gets them in `render`.
            held->setState(playNewState, playNewLoops);
        }
    }
    repaint();
}

void AbstractSequenceNode::adoptSequence(base::Ref<assets::Sequence> sequence)
{
    // A sequence held before is only released, without a state change or unlinking.
    _sequence = std::move(sequence);
    if (_sequence) {
        _sequence->setNode(this);
    }
}

void AbstractSequenceNode::render()
{
    if (_sequence && !_sequence->disposed()) {
        _sequence->renderTo(gpuImage(), nativeBitmap(), align(), color(), smoothing());
    } else {
        setImageData(nullptr, nullptr);
    }
}

bool AbstractSequenceNode::customHitTest(const display::Rectangle& bounds, const display::Point& point,
                                         int /*touchMargin*/)
{
    // The sequence or its animation may be missing; the null frame then makes the whole bounds
    // count as hit.
    const assets::Animation* shown = _sequence ? _sequence->animation() : nullptr;
    return frameHitTest(shown != nullptr ? shown->frame().get() : nullptr, bounds, point);
}

void AbstractSequenceNode::disposeGpu()
{
    if (_sequence) {
        _sequence->renderTo(nullptr, nullptr);  // It may play on; it draws nowhere now.
    }
    AbstractImageNode::disposeGpu();
}

void AbstractSequenceNode::disposeNative()
{
    if (_sequence) {
        _sequence->renderTo(nullptr, nullptr);
    }
    AbstractImageNode::disposeNative();
}

}  // namespace velbric::ui
