#pragma once

#include <cstdint>

#include "units/unit14/common/Kit.h"

namespace units::unit14::game {

/// The tunable constants of the ice-cream delivery: the first round, the slider swipes a road
/// section takes, the sections before each fork, the wrong roads that end a game and the least
/// jump of the slider after a good swipe. The declared defaults are the values in force; the
/// tuning panel opens only in a debug build. Owned by the delivery scene for its whole life.
class PropertiesGame : public common::Properties {
public:
    std::int32_t _round = 1;
    std::int32_t _number_of_swipes = 1;
    std::int32_t _road_length = 3;
    std::int32_t _max_incorrect_answers = 3;
    std::int32_t _min_distance_slider_change_position_horizontally = 50;

    PropertiesGame();

    // The accessors keep the game's own names for its tunables.
    // NOLINTBEGIN(readability-identifier-naming)
    [[nodiscard]] std::int32_t round() const { return _round; }
    [[nodiscard]] std::int32_t number_of_swipes() const { return _number_of_swipes; }
    [[nodiscard]] std::int32_t road_length() const { return _road_length; }
    [[nodiscard]] std::int32_t max_incorrect_answers() const { return _max_incorrect_answers; }
    [[nodiscard]] std::int32_t min_distance_slider_change_position_horizontally() const
    {
        return _min_distance_slider_change_position_horizontally;
    }
    // NOLINTEND(readability-identifier-naming)
};

}  // namespace units::unit14::game
