#pragma once

#include <span>

#include "kidora/UnitShell.h"

namespace app {

/// The one list of the units that this program holds, in catalogue order. Adding a unit adds
/// one line to it.
[[nodiscard]] std::span<const kidora::UnitShell> units();

}  // namespace app
