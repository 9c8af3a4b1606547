#pragma once

#include "units/shared/mathmachine/MathMachine.h"

namespace units::unit9::mathmachine {

/// Unit 9's math machine: the shared machine with unit 9's row. Owned by the game while current.
class MathMachine : public shared::mathmachine::MathMachine {
    VELBRIC_NODE(MathMachine, "units.unit9.mathmachine::MathMachine")
public:
    MathMachine();
    /// Unit 9's row: its content, its timings and its home button.
    static const shared::mathmachine::MathMachineRow& row();
};

}  // namespace units::unit9::mathmachine
