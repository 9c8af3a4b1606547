#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit3/Unit.h"

namespace units::unit3::menu {

/// Unit 3's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit3::menu
