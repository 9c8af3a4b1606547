/*
 * Builds one constant row from the unit's content and common kit, with unit number 2 and the
 * DropPicture way of leaving, and gives that same row to the shared constructor and to callers of
 * row().
 */
#include "units/unit2/wordmachine/WordMachine.h"

#include "units/shared/wordmachine/WordMachineRows.h"
#include "units/unit2/common/CommonData.h"
#include "units/unit2/wordmachine/data/WordMachineExtendedData.h"

namespace units::unit2::wordmachine {

namespace {

const shared::wordmachine::WordMachineRow kRow =
    shared::wordmachine::rowOf<data::WordMachineExtendedData, common::CommonData>(
        2, shared::wordmachine::Leaving::DropPicture);

}  // namespace

WordMachine::WordMachine() : shared::wordmachine::WordMachine(kRow) {}

const shared::wordmachine::WordMachineRow& WordMachine::row()
{
    return kRow;
}

}  // namespace units::unit2::wordmachine
