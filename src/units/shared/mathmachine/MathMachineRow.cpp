#include "units/shared/mathmachine/MathMachineRow.h"

#include <array>

#include "base/Error.h"

namespace units::shared::mathmachine {

namespace {

std::array<MathMachineMemory, 15>& memories()
{
    static std::array<MathMachineMemory, 15> run;  // One per unit, for the run; 8 to 14 are used.
    return run;
}

}  // namespace

MathMachineMemory& MathMachineMemory::of(int unit)
{
    return base::at(memories(), static_cast<std::size_t>(unit), "math machine units");
}

void MathMachineMemory::resetAll()
{
    memories().fill({});
}

}  // namespace units::shared::mathmachine
