/*
 * Picks, by the menu's row, the node that fills the fourth place and runs its short dance.
 * attach() has to come first, since it finds the node; touched() starts state 1 with the line,
 * sequenceEvent() returns to state 0 when state 1 finishes, and reset() does so early. The line
 * belongs to the menu's content and may be missing.
 */
#include "units/shared/menu/FourthPlace.h"

#include <string_view>

#include "units/shared/menu/Menu.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::menu {

void FourthPlace::attach(velbric::core::NodeGroup& layout)
{
    const auto arm = [&](std::string_view tag) {
        _node = base::cast<velbric::ui::SequenceNode>(layout.getNodeByTag(tag));
        if (_node) {
            _node->setState(0);
            _node->setTouchListener(&_menu);
            _node->setSequenceListener(&_menu);
        }
    };
    const auto show = [&](std::string_view tag, bool visible) {
        if (auto node = layout.getNodeByTag(tag)) {
            node->setVisible(visible);
        }
    };
    switch (_menu.row().fourth) {
        case FourthButton::Jingle:
            arm("song");
            break;
        case FourthButton::Placeholder:
            show("extra", false);
            arm("extra_fake");
            show("extra_fake", true);
            break;
        case FourthButton::Extra:
            show("extra", true);
            // Armed although hidden, so reset() cannot tell this case by _node alone and asks the
            // row.
            arm("extra_fake");
            show("extra_fake", false);
            break;
        case FourthButton::Activity:
            break;
    }
}

bool FourthPlace::holds(const velbric::core::Node* node) const
{
    return _node && node == _node.get();
}

void FourthPlace::touched()
{
    // Needs an armed node: the menu asks holds() first, which is false without one.
    _node->setState(1, 1);
    if (velbric::assets::Audio* line = _menu.content().fourthLine.get()) {
        line->play();
    }
}

void FourthPlace::sequenceEvent(const velbric::assets::SequenceEvent& event)
{
    // Only the end of state 1 counts; a finish of the resting state 0 would otherwise restart it
    // and could stop the line.
    if (!_node || event.type() != velbric::assets::SequenceEvent::FINISH || event.state() == nullptr ||
        event.state()->index() != 1) {
        return;
    }
    _node->setState(0);
    if (velbric::assets::Audio* line = _menu.content().fourthLine.get();
        line != nullptr && !_menu.row().placeholderLinePlaysOn) {
        line->stop();
    }
}

void FourthPlace::reset()
{
    if (!_node || _menu.row().fourth == FourthButton::Extra) {
        return;
    }
    _node->setState(0);
    if (velbric::assets::Audio* line = _menu.content().fourthLine.get()) {
        line->stop();
    }
}

}  // namespace units::shared::menu
