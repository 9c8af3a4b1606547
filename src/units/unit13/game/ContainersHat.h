#pragma once

#include <vector>

#include "base/Ref.h"

namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core

namespace units::unit13::game {

class Hat;
class TheGame;
struct RoundTable;

/// The hat tray: the shelf along the top of the round screen. At each round start it offers the
/// round's hats, as many of each friend's kind as the friend gets, shuffled over the shelf's two
/// planks, and flies them in from above along soft curves; when the last one has landed the hats
/// may be dragged. At the round's end the hats leave with the friends who wear them. Owned by the
/// round controller; its nodes are the children of the screen's "containershat".
class ContainersHat {
public:
    ContainersHat(TheGame& game, velbric::core::NodeGroup& tray, velbric::core::NodeGroup& kinds);
    ~ContainersHat();
    ContainersHat(const ContainersHat&) = delete;
    ContainersHat& operator=(const ContainersHat&) = delete;

    /// The round's hats, flown onto the shelf.
    void init(const RoundTable& round);
    /// Every hat of the round, free or placed.
    [[nodiscard]] const std::vector<base::Ref<Hat>>& getHats() const { return _hats; }
    /// The hat shown by `node`, if it is one of the round's.
    [[nodiscard]] Hat* hatOf(const velbric::core::Node* node) const;
    [[nodiscard]] bool touchable() const { return _touchable; }
    void setTouchable(bool touchable);
    /// The question is asked: nothing of the tray may be carried any more.
    void moveHatsCount();
    /// A wrong first answer: every placed hat settles back onto its stack.
    void recolocatedHats();
    /// The round's end: the hats leave with their friends, 2 s on, fading as they sink (a tall
    /// stack would still stand in view); when the last has gone, the round controller hears of it.
    void reset();

    /// Where the shelf's planks are (their tops), in design units.
    static constexpr float kUpperPlank = 172;
    static constexpr float kLowerPlank = 266;

private:
    void clear();
    void landed();

    TheGame& _game;
    velbric::core::NodeGroup& _tray;
    velbric::core::NodeGroup& _kinds;
    std::vector<base::Ref<Hat>> _hats;
    int _flying = 0;
    int _leaving = 0;
    bool _touchable = false;
};

}  // namespace units::unit13::game
