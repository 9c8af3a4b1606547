/*
 * Works out facts about the players of one game: the place of a colour, where a piece stands, and
 * whether the set-up is complete. Player numbers start at 1 and are shifted down only where an
 * array is read.
 */
#include "units/shared/boardgame/BoardSettings.h"

#include <string>

#include "base/Error.h"

namespace units::shared::boardgame {

int colorIndex(std::uint32_t color)
{
    for (std::size_t i = 0; i < kColors.size(); ++i) {
        if (kColors[i] == color) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Offset pieceOffset(int players, int index)
{
    constexpr float kStep = 45;
    if (players == 2) {
        return index == 1 ? Offset{-kStep, 0} : Offset{kStep, 0};
    }
    if (players == 3) {
        constexpr std::array<Offset, 3> kThree{Offset{0, kStep}, Offset{-kStep, -kStep}, Offset{kStep, -kStep}};
        // Player 1 gets (0, 45), player 2 (-45, -45) and player 3 (45, -45); any other index
        // throws.
        return kThree.at(static_cast<std::size_t>(index - 1));
    }
    return {};
}

Player& Config::at(int index)
{
    if (index < 1 || index > 3) {
        throw base::RangeError("Config.at()", "No such player", std::to_string(index));
    }
    return player[static_cast<std::size_t>(index - 1)];
}

const Player& Config::at(int index) const
{
    // Shares the range check; the cast is harmless because the other overload changes nothing.
    return const_cast<Config&>(*this).at(index);
}

bool Config::colorsChosen() const
{
    for (int i = 1; i <= players; ++i) {
        if (!at(i).hasColor()) {
            return false;
        }
    }
    return true;
}

}  // namespace units::shared::boardgame
