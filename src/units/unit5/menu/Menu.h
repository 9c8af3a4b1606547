#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit5/Unit.h"

namespace units::unit5::menu {

/// Unit 5's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit5::menu
