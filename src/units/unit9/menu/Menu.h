#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit9/Unit.h"

namespace units::unit9::menu {

/// Unit 9's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit9::menu
