#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit2/Unit.h"

namespace units::unit2::menu {

/// Unit 2's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit2::menu
