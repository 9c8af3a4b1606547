#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit10/common/CommonData.h"
#include "units/unit10/menu/MenuData.h"

namespace units::unit10 {

/// Unit 10, patterns: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu = shared::menu::numbersMenu(
        {.unit = 10, .fourth = shared::menu::FourthButton::Extra, .flipSilences = shared::menu::FlipSilences::Always});
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit10
