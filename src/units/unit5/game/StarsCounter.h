#pragma once

#include "base/Ref.h"

namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core

namespace units::unit5::game {

class Game;

/// The row of stars at the top of the play screen: one per question of the round, lit one by one
/// as the questions are answered. Made by the game at each game start; the row is the game
/// layout's "star_container", each star a copy of its "star" (child 0 unlit, child 1 lit).
class StarsCounter {
public:
    explicit StarsCounter(Game& game);

    /// A fresh row of unlit stars for the current round, centred on x 512, 80 apart, at y 50.
    void updateStarCounter();
    /// Lights star `correct` (from 1) with a turn and a pulse, and its sparkle.
    void animateCorrectStar(int correct);
    /// Fades the row out (the final screen).
    void hide();

    [[nodiscard]] velbric::core::NodeGroup& row() const { return *_starsContainer; }
    /// A lit copy of the star, for the final screen.
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> litStar() const;

private:
    Game& _game;
    base::Ref<velbric::core::NodeGroup> _starsContainer;
    base::Ref<velbric::core::NodeGroup> _star;
};

}  // namespace units::unit5::game
