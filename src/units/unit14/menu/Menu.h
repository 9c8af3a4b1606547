#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit14/Unit.h"

namespace units::unit14::menu {

/// Unit 14's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit14::menu
