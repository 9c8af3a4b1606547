/*
 * Holds no state itself: both calls go to RunMemory, which finds the memory by unit number and
 * type.
 */
#include "units/shared/wordmachine/WordMachineRow.h"

#include "units/shared/RunMemory.h"

namespace units::shared::wordmachine {

WordMachineMemory& WordMachineMemory::of(int unit)
{
    return RunMemory::of(unit).get<WordMachineMemory>();
}

void WordMachineMemory::resetAll()
{
    RunMemory::forget<WordMachineMemory>();
}

}  // namespace units::shared::wordmachine
