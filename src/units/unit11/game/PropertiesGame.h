#pragma once

#include <cstdint>

#include "units/unit11/common/Kit.h"

namespace units::unit11::game {

/// The tunable constants of the jump game: the first round, each level's error limit and floor
/// speed (design units a frame step), and the floor tiles of a floor part less one. The declared
/// defaults are the values in force; the tuning panel opens only in a debug build. Owned by the
/// jump game's scene for its whole life.
class PropertiesGame : public common::Properties {
public:
    std::int32_t _round = 1;
    std::int32_t _max_errors_level1 = 6;
    std::int32_t _max_errors_level2 = 5;
    std::int32_t _max_errors_level3 = 4;
    double _scrolling_speed_level1 = 2.5;
    double _scrolling_speed_level2 = 2.5;
    double _scrolling_speed_level3 = 3;
    std::int32_t _tilesSeparationBetweenBoxes = 10;

    PropertiesGame();

    // The accessors keep the game's own names for its tunables.
    // NOLINTBEGIN(readability-identifier-naming)
    [[nodiscard]] std::int32_t round() const { return _round; }
    [[nodiscard]] std::int32_t max_errors(unsigned level) const
    {
        return level == 1 ? _max_errors_level1 : level == 2 ? _max_errors_level2 : _max_errors_level3;
    }
    [[nodiscard]] double scrolling_speed(unsigned level) const
    {
        return level == 1 ? _scrolling_speed_level1 : level == 2 ? _scrolling_speed_level2 : _scrolling_speed_level3;
    }
    [[nodiscard]] std::int32_t tilesSeparationBetweenBoxes() const { return _tilesSeparationBetweenBoxes; }
    // NOLINTEND(readability-identifier-naming)
};

}  // namespace units::unit11::game
