#pragma once

#include "units/shared/mathmachine/MathMachine.h"

namespace units::unit13::mathmachine {

/// Unit 13's math machine: the shared machine with unit 13's row. Owned by the game while current.
class MathMachine : public shared::mathmachine::MathMachine {
    VELBRIC_NODE(MathMachine, "units.unit13.mathmachine::MathMachine")
public:
    MathMachine();
    /// Unit 13's row: its content, its timings and its home button.
    static const shared::mathmachine::MathMachineRow& row();
};

}  // namespace units::unit13::mathmachine
