#pragma once

#include <span>
#include <vector>

#include "app/Units.h"
#include "kidora/UnitShell.h"
#include "units/shared/menu/UnitMenu.h"

namespace units_testing {

/// The program's units with the row of `Unit`'s number made from `Unit`: a test's stand-in for a
/// shipped unit that adds a maker the shipped menu leaves dimmed until its activity is whole.
/// `Unit` names its own `kMenuClass`, so the menu it opens tells the two apart.
template <class Unit>
std::span<const kidora::UnitShell> unitsWith()
{
    static const std::vector<kidora::UnitShell> rows = [] {
        std::vector<kidora::UnitShell> all(app::units().begin(), app::units().end());
        for (auto& row : all) {
            if (row.number == Unit::kMenu.unit) {
                row = units::shared::menu::shell<Unit>();
            }
        }
        return all;
    }();
    return rows;
}

}  // namespace units_testing
