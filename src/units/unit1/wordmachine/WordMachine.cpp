/*
 * Builds unit 1's word machine row once, from the unit's content and common data, and hands the
 * same object to the shared machine's constructor and to callers of row(), who get a reference
 * that stays valid while the program runs.
 */
#include "units/unit1/wordmachine/WordMachine.h"

#include "units/shared/wordmachine/WordMachineRows.h"
#include "units/unit1/common/CommonData.h"
#include "units/unit1/wordmachine/data/WordMachineExtendedData.h"

namespace units::unit1::wordmachine {

namespace {

const shared::wordmachine::WordMachineRow kRow =
    shared::wordmachine::rowOf<data::WordMachineExtendedData, common::CommonData>(
        1, shared::wordmachine::Leaving::KeepPicture);

}  // namespace

WordMachine::WordMachine() : shared::wordmachine::WordMachine(kRow) {}

const shared::wordmachine::WordMachineRow& WordMachine::row()
{
    return kRow;
}

}  // namespace units::unit1::wordmachine
