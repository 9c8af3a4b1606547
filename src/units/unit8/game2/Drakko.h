#pragma once

#include "units/unit8/game2/Catcher.h"

namespace units::unit8::game2 {

/// Drakko the duck, who catches in rounds 1, 3 and 5 and plays the tutorial.
class Drakko : public Catcher {
    VELBRIC_NODE(Drakko, "units.unit8.game2::Drakko")
public:
    Drakko() = default;

protected:
    [[nodiscard]] const Look& look() const override;
};

}  // namespace units::unit8::game2
