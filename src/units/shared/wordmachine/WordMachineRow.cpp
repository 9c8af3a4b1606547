#include "units/shared/wordmachine/WordMachineRow.h"

#include <array>

#include "base/Error.h"

namespace units::shared::wordmachine {

namespace {

std::array<WordMachineMemory, 8>& memories()
{
    static std::array<WordMachineMemory, 8> run;  // One per unit 0 to 7, for the run.
    return run;
}

}  // namespace

WordMachineMemory& WordMachineMemory::of(int unit)
{
    return base::at(memories(), static_cast<std::size_t>(unit));
}

void WordMachineMemory::resetAll()
{
    memories().fill({});
}

}  // namespace units::shared::wordmachine
