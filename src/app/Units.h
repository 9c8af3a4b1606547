#pragma once

#include <span>

namespace app {

/// One unit of the catalogue, as the program knows it.
struct UnitEntry {
    int number = 0;
};

/// The one list of the units that this program holds, in catalogue order. Adding a unit adds
/// one line to it.
[[nodiscard]] std::span<const UnitEntry> units();

}  // namespace app
