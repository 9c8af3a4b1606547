/*
 * Looks its nodes up by tag on each call, through a weak hold on the screen, so once the screen
 * has gone the calls do nothing or return none.
 */
#include "units/shared/game/ClockBar.h"

#include "velbric/core/NodeGroup.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::game {

ClockBar::ClockBar(velbric::core::NodeGroup& screen, Setup setup) : _screen(&screen), _setup(std::move(setup)) {}

void ClockBar::place(double share)
{
    if (!_screen) {
        return;
    }
    if (auto runner = _screen->getNodeByTag(_setup.runner)) {
        // With the default setup a share of 0.5 gives 20 + 475 * 0.5 = 257.5; the share is not
        // clamped here.
        runner->setX(_setup.start + _setup.track * static_cast<float>(share));
    }
}

void ClockBar::show(State state)
{
    if (!_screen) {
        return;
    }
    auto runner = base::cast<velbric::core::NodeGroup>(_screen->getNodeByTag(_setup.runner));
    if (!runner || runner->nodeCount() == 0) {
        return;
    }
    if (auto* sequence = dynamic_cast<velbric::ui::SequenceNode*>(&runner->getNodeAt(0))) {
        sequence->setState(static_cast<int>(state), -1);
    }
}

base::Ref<velbric::core::Node> ClockBar::house() const
{
    return _screen ? _screen->getNodeByTag(_setup.house) : nullptr;
}

}  // namespace units::shared::game
