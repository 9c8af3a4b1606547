#pragma once

#include "units/shared/menu/UnitMenu.h"
#include "units/unit10/Unit.h"

namespace units::unit10::menu {

/// Unit 10's menu: `Menu(true)` from the catalogue, `Menu()` from its activities.
using Menu = shared::menu::UnitMenu<Unit>;

}  // namespace units::unit10::menu
