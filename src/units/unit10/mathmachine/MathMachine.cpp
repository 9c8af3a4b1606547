/*
 * Binds the shared math machine to unit 10: one constant row, built from the unit's data classes
 * and options, is passed to the shared base by the constructor and handed out by row().
 */
#include "units/unit10/mathmachine/MathMachine.h"

#include "units/shared/mathmachine/MathMachineRows.h"
#include "units/unit10/common/CommonData.h"
#include "units/unit10/mathmachine/data/MathMachineExtendedData.h"

namespace units::unit10::mathmachine {

namespace {

const shared::mathmachine::MathMachineRow kRow =
    shared::mathmachine::rowOf<data::MathMachineExtendedData, common::CommonData>(
        {.unit = 10, .tutorialSlot = 2, .idleBoardStep = true});

}  // namespace

MathMachine::MathMachine() : shared::mathmachine::MathMachine(kRow) {}

const shared::mathmachine::MathMachineRow& MathMachine::row()
{
    return kRow;
}

}  // namespace units::unit10::mathmachine
