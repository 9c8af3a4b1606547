/*
 * Ties a feeling to its layout button and its star, and turns a change of choice into a look and a
 * spoken name.
 */
#include "units/unit4/journal/IndexButton.h"

#include <utility>

#include "velbric/core/NodeGroup.h"

namespace units::unit4::journal {

IndexButton::IndexButton(Feeling& feeling, base::Ref<velbric::ui::Button> button,
                         base::Ref<velbric::assets::Animation> star)
    : _feeling(&feeling), _button(std::move(button)), _star(base::make<velbric::ui::AnimationNode>(std::move(star)))
{
    auto* parent = _button->parent();
    const auto bounds = _button->getBounds(parent);
    // With the button's right edge at 180 and a star 20 wide, x is 180 - 10 - 10 = 160; y follows
    // the same rule.
    _star->setPosition(static_cast<float>(bounds.x + bounds.width - kStarInset - _star->width() / 2),
                       static_cast<float>(bounds.y + bounds.height - kStarInset - _star->height() / 2));
    _star->setTouchable(false);
    _star->setVisible(feeling.page().exists());
    if (parent != nullptr) {
        parent->addNode(_star);
    }
}

void IndexButton::setSelected(bool selected, bool say)
{
    _button->setSelected(selected);
    const auto& pair = _feeling->mvo12();
    if (!selected) {
        // This stops the pairs of both languages, so one started before a language switch ends
        // too.
        _feeling->stopPairs();
    } else if (say && !pair->playing()) {
        pair->play();
    }
}

}  // namespace units::unit4::journal
