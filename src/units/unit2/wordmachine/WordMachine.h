#pragma once

#include "units/shared/wordmachine/WordMachine.h"

namespace units::unit2::wordmachine {

/// Unit 2's word machine: the shared machine with unit 5's row. Owned by the game while current.
class WordMachine : public shared::wordmachine::WordMachine {
    VELBRIC_NODE(WordMachine, "units.unit2.wordmachine::WordMachine")
public:
    WordMachine();
    /// Unit 2's row: its content, home button and way of leaving.
    static const shared::wordmachine::WordMachineRow& row();
};

}  // namespace units::unit2::wordmachine
