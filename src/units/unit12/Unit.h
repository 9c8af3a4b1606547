#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit12/common/CommonData.h"
#include "units/unit12/menu/MenuData.h"

namespace units::unit12 {

/// Unit 12, the fair: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu =
        shared::menu::numbersMenu({.unit = 12,
                                   .fourth = shared::menu::FourthButton::Placeholder,
                                   .placeholderLinePlaysOn = true,
                                   .flipSilences = shared::menu::FlipSilences::OverIntro});
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit12
