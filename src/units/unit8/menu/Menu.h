#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit8/Unit.h"

namespace units::unit8::menu {

/// Unit 8's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit8::menu
