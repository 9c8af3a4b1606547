/*
 * Binds unit 6's word machine to the shared one: a single constant row, built from the unit's own
 * data types, goes to the shared base's constructor and is also handed out by row().
 */
#include "units/unit6/wordmachine/WordMachine.h"

#include "units/shared/wordmachine/WordMachineRows.h"
#include "units/unit6/common/CommonData.h"
#include "units/unit6/wordmachine/data/WordMachineExtendedData.h"

namespace units::unit6::wordmachine {

namespace {

const shared::wordmachine::WordMachineRow kRow =
    shared::wordmachine::rowOf<data::WordMachineExtendedData, common::CommonData>(
        6, shared::wordmachine::Leaving::KeepPicture);

}  // namespace

WordMachine::WordMachine() : shared::wordmachine::WordMachine(kRow) {}

const shared::wordmachine::WordMachineRow& WordMachine::row()
{
    return kRow;
}

}  // namespace units::unit6::wordmachine
