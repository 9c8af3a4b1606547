#pragma once

#include <cstdint>

#include "units/unit9/common/Kit.h"

namespace units::unit9::game {

/// What a level of the toy factory reads when it starts: the drop speed, the break, Okki's
/// crossing, the share of odd things among the solids, and per level the scores that open the
/// toy workshop and its clock.
struct Tunables {
    double speedDrop = 1;
    double breakTime = 3;
    double percentOkki = 30;      ///< the least draw (0 to 100) that lets Okki cross
    double okkiScore = 8;         ///< the score Okki's crossing needs
    double okkiCrossing = 15;     ///< seconds
    double distractorShape = 50;  ///< per cent of wrong shapes that are no solid
    double smallPayOff_1 = 5, bigPayOff_1 = 9;
    double smallPayOff_2 = 8, bigPayOff_2 = 13;
    double time_Small_PayOff_2 = 10, time_Big_PayOff_2 = 15;
    double smallPayOff_3 = 8, bigPayOff_3 = 15;
    double time_Small_PayOff_3 = 10, time_Big_PayOff_3 = 15;

    /// The scores of level `level` (1 to 3) that open one toy and two.
    [[nodiscard]] double small(int level) const;
    [[nodiscard]] double big(int level) const;
    /// The workshop's seconds on level `level` for `toys` toys: 0 on level 1, which has no clock.
    [[nodiscard]] double seconds(int level, int toys) const;
};

/// The tunable values of the toy factory, for the tuning panel of a debug build; the declared
/// defaults are the values in force. Made afresh by the scene at every level start, which copies
/// them into the level's `Tunables`.
class PropertiesGame : public common::Properties {
public:
    double _speedDrop = 1;
    double _breakTime = 3;
    double _okkiPercen = 30;
    double _okkiScore = 8;
    double _okkiCrossing = 15;
    double _distractorShape = 50;
    std::int32_t _smallPayOff_1 = 5;
    std::int32_t _bigPayOff_1 = 9;
    std::int32_t _smallPayOff_2 = 8;
    std::int32_t _bigPayOff_2 = 13;
    std::int32_t _time_Small_PayOff_2 = 10;
    std::int32_t _time_Big_PayOff_2 = 15;
    std::int32_t _smallPayOff_3 = 8;
    std::int32_t _bigPayOff_3 = 15;
    std::int32_t _time_Small_PayOff_3 = 10;
    std::int32_t _time_Big_PayOff_3 = 15;

    PropertiesGame();

    /// The values as one level reads them.
    [[nodiscard]] Tunables tunables() const;
};

}  // namespace units::unit9::game
