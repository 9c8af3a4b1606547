/*
 * Shows up to three cart fronts and switches on, inside each, the icon whose tag equals that
 * cart's target. The cart count and the target list are stored by separate calls, and getIcons is
 * bounded by both.
 */
#include "units/unit9/game/WagonFront.h"

#include "units/unit9/game/Characteres.h"

namespace units::unit9::game {

WagonFront::WagonFront(velbric::core::NodeGroup& fronts) : _fronts(&fronts) {}

base::Ref<velbric::core::NodeGroup> WagonFront::front(int index) const
{
    return _fronts->byId<velbric::core::NodeGroup>("wagon_" + std::to_string(index + 1));
}

void WagonFront::putNumWagons(int n)
{
    _carts = n;
    // All three fronts are visited on each call: with n = 2 the third is hidden again if it showed
    // before.
    for (int i = 0; i < 3; ++i) {
        auto f = front(i);
        f->setVisible(i < n);
        f->setX(Characteres::offset(i, n));
    }
}

void WagonFront::putIconWagon(const std::vector<std::string>& targets)
{
    _targets = targets;
    for (int i = 0; i < 3; ++i) {
        auto forms = front(i)->byId<velbric::core::NodeGroup>("forms");
        // The bound check keeps a list of fewer than three targets from being read past its end.
        const std::string target = i < static_cast<int>(targets.size()) ? targets[static_cast<std::size_t>(i)] : "";
        for (int k = 0; k < forms->nodeCount(); ++k) {
            auto& icon = forms->getNodeAt(k);
            icon.setVisible(icon.tag() == target);
            icon.setAlpha(1);
        }
    }
}

std::vector<base::Ref<velbric::core::Node>> WagonFront::getIcons() const
{
    std::vector<base::Ref<velbric::core::Node>> icons;
    // Three carts with two targets give two icons at most, and a target with no matching icon is
    // skipped.
    for (int i = 0; i < _carts && i < static_cast<int>(_targets.size()); ++i) {
        auto forms = front(i)->byId<velbric::core::NodeGroup>("forms");
        if (auto icon = forms->getNodeByTag(_targets[static_cast<std::size_t>(i)], false)) {
            icons.push_back(icon);
        }
    }
    return icons;
}

}  // namespace units::unit9::game
