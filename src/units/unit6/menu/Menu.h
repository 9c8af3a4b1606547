#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit6/Unit.h"

namespace units::unit6::menu {

/// Unit 6's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit6::menu
