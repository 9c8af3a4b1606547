/*
 * Reaches and clears the machine's run state through RunMemory, holding none here.
 */
#include "units/shared/mathmachine/MathMachineRow.h"

#include "units/shared/RunMemory.h"

namespace units::shared::mathmachine {

MathMachineMemory& MathMachineMemory::of(int unit)
{
    return RunMemory::of(unit).get<MathMachineMemory>();
}

void MathMachineMemory::resetAll()
{
    // Selected by type alone, with no unit.
    RunMemory::forget<MathMachineMemory>();
}

}  // namespace units::shared::mathmachine
