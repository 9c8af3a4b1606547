#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace units::unit9::game {

/// The carts' fronts, drawn over what the carts hold, each with the icon of the solid its cart
/// takes. It follows the train. Owned by the play, over the fronts' node of the play's tree.
class WagonFront {
public:
    explicit WagonFront(velbric::core::NodeGroup& fronts);

    /// Shows the fronts of `n` carts, placed as the train places its carts.
    void putNumWagons(int n);
    /// On each front the icon of its cart's target, "wagon_1" first.
    void putIconWagon(const std::vector<std::string>& targets);
    /// The shown target icons, the first cart's first.
    [[nodiscard]] std::vector<base::Ref<velbric::core::Node>> getIcons() const;
    void setX(float x) { _fronts->setX(x); }
    void setVisible(bool shown) { _fronts->setVisible(shown); }
    [[nodiscard]] bool visible() const { return _fronts->visible(); }

private:
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> front(int index) const;

    base::Ref<velbric::core::NodeGroup> _fronts;
    int _carts = 1;
    std::vector<std::string> _targets;
};

}  // namespace units::unit9::game
