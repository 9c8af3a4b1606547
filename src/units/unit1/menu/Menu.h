#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit1/Unit.h"

namespace units::unit1::menu {

/// Unit 1's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit1::menu
