#pragma once

#include "units/unit8/game2/Catcher.h"

namespace units::unit8::game2 {

/// Mippo, who catches in rounds 2 and 4.
class Mippo : public Catcher {
    VELBRIC_NODE(Mippo, "units.unit8.game2::Mippo")
public:
    Mippo() = default;

protected:
    [[nodiscard]] const Look& look() const override;
};

}  // namespace units::unit8::game2
