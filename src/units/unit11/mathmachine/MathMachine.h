#pragma once

#include "units/shared/mathmachine/MathMachine.h"

namespace units::unit11::mathmachine {

/// Unit 11's math machine: the shared machine with unit 11's row. Owned by the game while current.
class MathMachine : public shared::mathmachine::MathMachine {
    VELBRIC_NODE(MathMachine, "units.unit11.mathmachine::MathMachine")
public:
    MathMachine();
    /// Unit 11's row: its content, its timings and its home button.
    static const shared::mathmachine::MathMachineRow& row();
};

}  // namespace units::unit11::mathmachine
