#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit11/common/CommonData.h"
#include "units/unit11/menu/MenuData.h"

namespace units::unit11 {

/// Unit 11, counting: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu =
        shared::menu::numbersMenu({.unit = 11,
                                   .fourth = shared::menu::FourthButton::Extra,
                                   .flipSilences = shared::menu::FlipSilences::OverIntro});
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit11
