/*
 * Builds unit 9's row from its two data classes and starts the shared machine with it. `kRow` has
 * static storage, so the reference from `row` outlives any one machine.
 */
#include "units/unit9/mathmachine/MathMachine.h"

#include "units/shared/mathmachine/MathMachineRows.h"
#include "units/unit9/common/CommonData.h"
#include "units/unit9/mathmachine/data/MathMachineExtendedData.h"

namespace units::unit9::mathmachine {

namespace {

const shared::mathmachine::MathMachineRow kRow =
    shared::mathmachine::rowOf<data::MathMachineExtendedData, common::CommonData>({.unit = 9, .tutorialSlot = 1});

}  // namespace

MathMachine::MathMachine() : shared::mathmachine::MathMachine(kRow) {}

const shared::mathmachine::MathMachineRow& MathMachine::row()
{
    return kRow;
}

}  // namespace units::unit9::mathmachine
