/*
 * Hands the shared math machine one constant row that ties it to unit 12's extended data and
 * common data; the constructor passes that row to the base class, and row() returns the same
 * object, so both agree.
 */
#include "units/unit12/mathmachine/MathMachine.h"

#include "units/shared/mathmachine/MathMachineRows.h"
#include "units/unit12/common/Kit.h"
#include "units/unit12/mathmachine/data/MathMachineExtendedData.h"

namespace units::unit12::mathmachine {

namespace {

const shared::mathmachine::MathMachineRow kRow =
    shared::mathmachine::rowOf<data::MathMachineExtendedData, common::CommonData>(
        {.unit = 12,
         .tutorialSlot = 2,
         .copyStart = shared::mathmachine::CopyStart::WhenRun,
         .leaving = shared::mathmachine::Leaving::KeepVideo});

}  // namespace

MathMachine::MathMachine() : shared::mathmachine::MathMachine(kRow) {}

const shared::mathmachine::MathMachineRow& MathMachine::row()
{
    return kRow;
}

}  // namespace units::unit12::mathmachine
