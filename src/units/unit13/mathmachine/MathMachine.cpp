/*
 * Builds unit 13's row for the shared math machine and keeps it in one file-local constant. The
 * constructor passes that constant to the base class and row() returns a reference to it, so both
 * give the same values.
 */
#include "units/unit13/mathmachine/MathMachine.h"

#include "units/shared/mathmachine/MathMachineRows.h"
#include "units/unit13/common/CommonData.h"
#include "units/unit13/mathmachine/data/MathMachineExtendedData.h"

namespace units::unit13::mathmachine {

namespace {

const shared::mathmachine::MathMachineRow kRow =
    shared::mathmachine::rowOf<data::MathMachineExtendedData, common::CommonData>(
        {.unit = 13,
         .tutorialSlot = 2,
         .suction = shared::mathmachine::Suction::AfterFlight,
         .tutorialPause = 6,
         .copyStart = shared::mathmachine::CopyStart::WhenRun});

}  // namespace

MathMachine::MathMachine() : shared::mathmachine::MathMachine(kRow) {}

const shared::mathmachine::MathMachineRow& MathMachine::row()
{
    return kRow;
}

}  // namespace units::unit13::mathmachine
