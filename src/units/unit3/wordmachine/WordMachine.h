#pragma once

#include "units/shared/wordmachine/WordMachine.h"

namespace units::unit3::wordmachine {

/// Unit 3's word machine: the shared machine with unit 5's row. Owned by the game while current.
class WordMachine : public shared::wordmachine::WordMachine {
    VELBRIC_NODE(WordMachine, "units.unit3.wordmachine::WordMachine")
public:
    WordMachine();
    /// Unit 3's row: its content, home button and way of leaving.
    static const shared::wordmachine::WordMachineRow& row();
};

}  // namespace units::unit3::wordmachine
