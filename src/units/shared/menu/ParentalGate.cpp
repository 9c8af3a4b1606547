/*
 * Draws a multiplication with five answers into a layout and judges the chosen one. The
 * constructor fills labels and buttons and throws when one is missing, so a finished gate has all
 * its parts. Slots count from 1 in the interface and from 0 in the arrays; `answerAt` and `slotOf`
 * convert between them.
 */
#include "units/shared/menu/ParentalGate.h"

#include <algorithm>

#include "base/Error.h"
#include "units/shared/common/Blink.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/math/MathUtil.h"

namespace units::shared::menu {

namespace {

/// The chosen number shows three times for 0.4 s, 0.1 s dark between: 1.6 s in all.
constexpr common::Blink kResultBlink{.count = 4, .shown = 0.4, .hidden = 0.1};

}  // namespace

using velbric::math::MathUtil;

ParentalGate::ParentalGate(base::Ref<velbric::core::NodeGroup> layout, base::Ref<velbric::ui::Button> back)
    : _layout(std::move(layout)), _back(std::move(back))
{
    _layout->addNode(_back);
    _a = MathUtil::random(1, 9);
    _b = MathUtil::random(1, 9);
    label("question")->setText(std::to_string(_a) + " x " + std::to_string(_b) + " =");
    _result = label("result");
    _result->setText(std::string());
    const int product = _a * _b;
    for (int i = 0; i < kSlots; ++i) {
        int decoy = 0;
        // Draws again while the number is the product or already among the first `i` answers. With
        // product 12 and 40 and 7 already placed, 12, 40 and 7 are all refused. Later elements are
        // not searched, as they are still unfilled.
        do {
            decoy = MathUtil::random(1, 99);
        } while (decoy == product || std::find(_answers.begin(), _answers.begin() + i, decoy) != _answers.begin() + i);
        _answers[static_cast<size_t>(i)] = decoy;
    }
    // The product replaces one of the five decoys, which leaves four. No decoy equals it, so just
    // one slot is right. An `_index` of 3 writes element 2.
    _index = MathUtil::random(1, kSlots);
    _answers[static_cast<size_t>(_index - 1)] = product;
    for (int i = 1; i <= kSlots; ++i) {
        auto button = _layout->byId<velbric::ui::Button>("button" + std::to_string(i));
        if (!button) {
            throw base::Error("ParentalGate()", "Answer button missing", "button" + std::to_string(i));
        }
        _buttons[static_cast<size_t>(i - 1)] = button;
        label("result" + std::to_string(i))->setText(std::to_string(answerAt(i)));
    }
}

base::Ref<velbric::ui::Label> ParentalGate::label(const std::string& id) const
{
    auto found = _layout->byId<velbric::ui::Label>(id);
    if (!found) {
        throw base::Error("ParentalGate()", "Label missing", id);
    }
    return found;
}

int ParentalGate::answerAt(int slot) const
{
    return base::at(_answers, static_cast<size_t>(slot - 1), "ParentalGate answers");
}

int ParentalGate::slotOf(const velbric::core::Node* node) const
{
    for (int i = 0; i < kSlots; ++i) {
        if (_buttons[static_cast<size_t>(i)].get() == node) {
            return i + 1;
        }
    }
    return 0;
}

bool ParentalGate::owns(const velbric::core::Node* node) const
{
    // The null test comes first, or a null node would match an empty `_back`.
    return node != nullptr && (slotOf(node) != 0 || node == _back.get());
}

bool ParentalGate::showChoice(int slot)
{
    const bool right = slot == _index;
    _result->setText(std::to_string(answerAt(slot)));
    _result->setColor(right ? kRightColour : kWrongColour);
    auto& animator = _result->animator();
    // Only keys the blink. `choose` adds its finish script and starts the animator after this
    // returns, so the reset has to stay ahead of both.
    animator.reset();
    kResultBlink.key(animator);
    return right;
}

void ParentalGate::close()
{
    if (_layout) {
        _layout->dispose();
    }
}

}  // namespace units::shared::menu
