#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit0/Unit.h"

namespace units::unit0::menu {

/// Unit 0's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit0::menu
