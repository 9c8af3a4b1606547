#pragma once

#include <functional>
#include <string>

#include "base/Ref.h"

namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core

namespace units::shared::game {

/// The board of an end screen that counts what the child found: it fades in, the pictures build
/// a wall (`TallyWall`, in the group of id `wall`), the number shows on the label tagged `score`
/// and the mascot tagged `mascot` plays. Knows nothing of the game: the game hands it the board's
/// group, the count and a maker of each picture, and speaks the count itself.
struct TallyBoard {
    std::string wall = "tally_wall";
    std::string score = "tallyscore";
    std::string mascot = "tally_anim_mippo";
    double fadeIn = 0.5;  ///< the board's, and every picture's when they do not come in turn
    /// Whether the pictures come one after the other, each fading in over `pictureFade`, `pictureTurn` apart.
    bool inTurn = false;
    double pictureFade = 0.2;
    double pictureTurn = 0.08;

    /// Shows `board` over its siblings with `count` finds; `picture(i)` makes the picture of the
    /// i-th find (0 first), drawn around its centre, or none.
    void show(velbric::core::NodeGroup& board, int count,
              const std::function<base::Ref<velbric::core::Node>(int index)>& picture) const;
};

}  // namespace units::shared::game
