#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit13/common/CommonData.h"
#include "units/unit13/menu/MenuData.h"

namespace units::unit13 {

/// Unit 13, sizes: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu =
        shared::menu::numbersMenu({.unit = 13,
                                   .fourth = shared::menu::FourthButton::Placeholder,
                                   .flipSilences = shared::menu::FlipSilences::OverIntro});
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit13
