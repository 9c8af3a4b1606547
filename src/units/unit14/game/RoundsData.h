#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "velbric/assets/Audio.h"

namespace units::unit14::game {

class GameData;

/// The delivery's round table: for a level and a round, the item count of each sign at the fork
/// (two or three signs, sign 1 first), the right sign and the question asked. Level 0 is the
/// tutorial's fork, 2 and 6 with the larger right; it asks no question of the table. Owned by the
/// delivery scene, which fills it at the set-up of every round.
class RoundsData {
public:
    /// Sets the row of `level` (0 to 3) and `round` (1 to 8; any for level 0). Any other pair
    /// changes nothing, so the previous row stays.
    void fillData(unsigned level, unsigned round, GameData& data);

    [[nodiscard]] const std::vector<int>& items() const { return _items; }
    /// The right sign, from 1.
    [[nodiscard]] unsigned correct() const { return _correct; }
    /// The round's question; none before the first row of a level.
    [[nodiscard]] const base::Ref<velbric::assets::Audio>& audio() const { return _audio; }

private:
    std::vector<int> _items;
    unsigned _correct = 0;
    base::Ref<velbric::assets::Audio> _audio;
};

}  // namespace units::unit14::game
