#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit8/common/CommonData.h"
#include "units/unit8/menu/MenuData.h"

namespace units::unit8 {

/// Unit 8, shapes: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu = shared::menu::numbersMenu(
        {.unit = 8, .fourth = shared::menu::FourthButton::Extra, .flipSilences = shared::menu::FlipSilences::Always});
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit8
