/*
 * Looks up the round and bridge tables by the game's own numbers, turning each into an index
 * through `row` and `base::at`.
 */
#include "units/unit2/weathersequence/RoundTable.h"

#include "base/Error.h"

namespace units::unit2::weathersequence {

namespace {

/// A table row by a count that starts at `first`; a negative index is out of range too.
std::size_t row(int n, int first)
{
    return n < first ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(n - first);
}

}  // namespace

// The reference points into a constant table, so it stays valid for the whole program.
const Round& round(int n)
{
    return base::at(kRounds, row(n, kFirstRound), "weathersequence.round");
}

int hoverSeconds(int level, int round)
{
    return base::at(base::at(kHoverSeconds, row(level, 1), "weathersequence.hover"), row(round, kFirstRound),
                    "weathersequence.hover");
}

int stopX(int slots, Character character)
{
    return base::at(base::at(kStopX, row(slots, 2), "weathersequence.stopX"), static_cast<std::size_t>(character),
                    "weathersequence.stopX");
}

int platformOffset(int slots)
{
    return base::at(kPlatformOffset, row(slots, 2), "weathersequence.platform");
}

int lanternX(int slots)
{
    return base::at(kLanternX, row(slots, 2), "weathersequence.lantern");
}

int slotX(int slots, int slot)
{
    // Checked against this bridge's own slots, since the sum below would give a place for slot 4
    // of 3 too. Slot 2 of 3 lies at 310 + 214 = 524.
    if (slot < 1 || slot > slots) {
        throw base::RangeError("weathersequence.slotX", "Index out of range", std::to_string(slot));
    }
    return base::at(kFirstSlotX, row(slots, 2), "weathersequence.slotX") + kSlotSpacing * (slot - 1);
}

}  // namespace units::unit2::weathersequence
