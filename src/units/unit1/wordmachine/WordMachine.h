#pragma once

#include "units/shared/wordmachine/WordMachine.h"

namespace units::unit1::wordmachine {

/// Unit 1's word machine: the shared machine with unit 5's row. Owned by the game while current.
class WordMachine : public shared::wordmachine::WordMachine {
    VELBRIC_NODE(WordMachine, "units.unit1.wordmachine::WordMachine")
public:
    WordMachine();
    /// Unit 1's row: its content, home button and way of leaving.
    static const shared::wordmachine::WordMachineRow& row();
};

}  // namespace units::unit1::wordmachine
