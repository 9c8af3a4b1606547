#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit7/Unit.h"

namespace units::unit7::menu {

/// Unit 7's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit7::menu
