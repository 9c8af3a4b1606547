#pragma once

#include <cstdint>

#include "units/unit14/common/Kit.h"

namespace units::unit14::activity {

/// The tunable constants of the balloon game: the seconds on the clock, the stars that end a
/// game and the seconds of a present's flight. The declared defaults are the values in force; the
/// tuning panel that changes them opens only in a debug build. Made afresh for every game, which
/// takes its values when it starts.
class PropertiesGame : public common::Properties {
public:
    std::int32_t _levelTime = 40;
    std::int32_t _score = 5;
    std::int32_t _speed = 5;

    PropertiesGame();

    [[nodiscard]] std::int32_t levelTime() const { return _levelTime; }
    [[nodiscard]] std::int32_t score() const { return _score; }
    [[nodiscard]] std::int32_t speed() const { return _speed; }
};

}  // namespace units::unit14::activity
