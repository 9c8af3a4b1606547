#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit14/common/CommonData.h"
#include "units/unit14/menu/MenuData.h"

namespace units::unit14 {

/// Unit 14, comparing: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu =
        shared::menu::numbersMenu({.unit = 14,
                                   .fourth = shared::menu::FourthButton::Placeholder,
                                   .musicVolume = 0.3,
                                   .flipSilences = shared::menu::FlipSilences::OverIntro});
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit14
