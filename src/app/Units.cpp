/*
 * Holds a fixed table with one shell per unit, built by `shell` from each unit's own type, and
 * hands it out as a read-only view. The table is `constexpr`, so every row is made at compile time
 * and nothing has to be registered at start-up before the list is asked for. The rows run by unit
 * number, while the includes are in alphabetical order.
 */
#include "app/Units.h"

#include <array>

#include "units/shared/menu/UnitMenu.h"
#include "units/unit0/menu/Menu.h"
#include "units/unit1/menu/Menu.h"
#include "units/unit10/menu/Menu.h"
#include "units/unit11/menu/Menu.h"
#include "units/unit12/menu/Menu.h"
#include "units/unit13/menu/Menu.h"
#include "units/unit14/menu/Menu.h"
#include "units/unit2/menu/Menu.h"
#include "units/unit3/menu/Menu.h"
#include "units/unit4/menu/Menu.h"
#include "units/unit5/menu/Menu.h"
#include "units/unit6/menu/Menu.h"
#include "units/unit7/menu/Menu.h"
#include "units/unit8/menu/Menu.h"
#include "units/unit9/menu/Menu.h"

namespace app {
namespace {

using units::shared::menu::shell;

// One row per unit, in catalogue order.
constexpr std::array kUnits{
    shell<units::unit0::Unit>(),  shell<units::unit1::Unit>(),  shell<units::unit2::Unit>(),
    shell<units::unit3::Unit>(),  shell<units::unit4::Unit>(),  shell<units::unit5::Unit>(),
    shell<units::unit6::Unit>(),  shell<units::unit7::Unit>(),  shell<units::unit8::Unit>(),
    shell<units::unit9::Unit>(),  shell<units::unit10::Unit>(), shell<units::unit11::Unit>(),
    shell<units::unit12::Unit>(), shell<units::unit13::Unit>(), shell<units::unit14::Unit>(),
};

}  // namespace

std::span<const kidora::UnitShell> units()
{
    // The span points at static storage, so it stays valid for the whole run and copies no rows.
    return kUnits;
}

}  // namespace app
