#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit11/Unit.h"

namespace units::unit11::menu {

/// Unit 11's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit11::menu
