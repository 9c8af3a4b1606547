#pragma once

#include "base/Ref.h"

namespace velbric::assets {
class SequenceEvent;
}
namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core
namespace velbric::ui {
class SequenceNode;
}

namespace units::shared::menu {

class Menu;

/// The fourth place of a menu's main side, where the unit's row puts no activity button: the
/// jingle ("song"), which dances and plays the unit's jingle at a touch, or the placeholder
/// ("extra_fake") in place of the extra activity's button, which does the same with its line.
/// Owned by the menu, which listens to the node's touches and sequence and hands them on.
class FourthPlace {
public:
    explicit FourthPlace(Menu& menu) : _menu(menu) {}

    /// Shows or hides "extra" and "extra_fake" in `layout` as the menu's row says, and arms the
    /// node that answers touches, with the menu as its listener.
    void attach(velbric::core::NodeGroup& layout);
    /// Whether `node` is the armed node.
    [[nodiscard]] bool holds(const velbric::core::Node* node) const;
    /// A touch began on the node: it dances once and its line plays.
    void touched();
    /// The node's sequence said `event`: at the end of the dance it rests again, and its line
    /// stops unless the row lets it play on.
    void sequenceEvent(const velbric::assets::SequenceEvent& event);
    /// Back at rest and silent, as an activity opens (the extra activity's placeholder keeps on).
    void reset();

private:
    Menu& _menu;
    base::Ref<velbric::ui::SequenceNode> _node;
};

}  // namespace units::shared::menu
