/*
 * Holds the stores of all units in one process-wide map, built on first use.
 */
#include "units/shared/RunMemory.h"

namespace units::shared {

std::map<int, RunMemory>& RunMemory::units()
{
    static std::map<int, RunMemory> all;
    return all;
}

RunMemory& RunMemory::of(int unit)
{
    return units()[unit];
}

void RunMemory::resetAll()
{
    units().clear();
}

}  // namespace units::shared
