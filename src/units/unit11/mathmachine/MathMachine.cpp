/*
 * Builds unit 11's row once from its extended data and common data, and gives that same row to the
 * shared machine's constructor and to callers of row().
 */
#include "units/unit11/mathmachine/MathMachine.h"

#include "units/shared/mathmachine/MathMachineRows.h"
#include "units/unit11/common/CommonData.h"
#include "units/unit11/mathmachine/data/MathMachineExtendedData.h"

namespace units::unit11::mathmachine {

namespace {

const shared::mathmachine::MathMachineRow kRow =
    shared::mathmachine::rowOf<data::MathMachineExtendedData, common::CommonData>(
        {.unit = 11, .tutorialSlot = 2, .copyStart = shared::mathmachine::CopyStart::WhenRun});

}  // namespace

MathMachine::MathMachine() : shared::mathmachine::MathMachine(kRow) {}

const shared::mathmachine::MathMachineRow& MathMachine::row()
{
    // The row is a static object, so the reference outlives any machine.
    return kRow;
}

}  // namespace units::unit11::mathmachine
