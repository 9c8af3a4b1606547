#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit4/Unit.h"

namespace units::unit4::menu {

/// Unit 4's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit4::menu
