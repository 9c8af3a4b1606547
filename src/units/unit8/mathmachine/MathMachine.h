#pragma once

#include "units/shared/mathmachine/MathMachine.h"

namespace units::unit8::mathmachine {

/// Unit 8's math machine: the shared machine with unit 8's row. Owned by the game while current.
class MathMachine : public shared::mathmachine::MathMachine {
    VELBRIC_NODE(MathMachine, "units.unit8.mathmachine::MathMachine")
public:
    MathMachine();
    /// Unit 8's row: its content, its timings and its home button.
    static const shared::mathmachine::MathMachineRow& row();
};

}  // namespace units::unit8::mathmachine
