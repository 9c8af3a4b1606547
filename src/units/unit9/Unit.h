#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit9/common/CommonData.h"
#include "units/unit9/menu/MenuData.h"

namespace units::unit9 {

/// Unit 9, solid shapes: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu =
        shared::menu::numbersMenu({.unit = 9,
                                   .fourth = shared::menu::FourthButton::Extra,
                                   .flipSilences = shared::menu::FlipSilences::OverIntro,
                                   .hiddenTags = {"ar", "ar_options"}});
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit9
