/*
 * Joins unit 7's catalogue and common data into one constant row, which the constructor hands to
 * the shared word machine.
 */
#include "units/unit7/wordmachine/WordMachine.h"

#include "units/shared/wordmachine/WordMachineRows.h"
#include "units/unit7/common/CommonData.h"
#include "units/unit7/wordmachine/data/WordMachineExtendedData.h"

namespace units::unit7::wordmachine {

namespace {

const shared::wordmachine::WordMachineRow kRow =
    shared::wordmachine::rowOf<data::WordMachineExtendedData, common::CommonData>(
        7, shared::wordmachine::Leaving::DropPicture);

}  // namespace

WordMachine::WordMachine() : shared::wordmachine::WordMachine(kRow) {}

// Gives out the same row the constructor uses, so both read one definition.
const shared::wordmachine::WordMachineRow& WordMachine::row()
{
    return kRow;
}

}  // namespace units::unit7::wordmachine
