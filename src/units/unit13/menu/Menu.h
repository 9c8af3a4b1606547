#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit13/Unit.h"

namespace units::unit13::menu {

/// Unit 13's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit13::menu
