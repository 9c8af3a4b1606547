#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit12/Unit.h"

namespace units::unit12::menu {

/// Unit 12's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit12::menu
