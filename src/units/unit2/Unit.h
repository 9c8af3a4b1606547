#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit2/common/CommonData.h"
#include "units/unit2/menu/MenuData.h"

namespace units::unit2 {

/// Unit 2, the weather: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu{.unit = 2,
                                                 .fourth = shared::menu::FourthButton::Jingle,
                                                 .language = shared::menu::LanguageButton::None,
                                                 .termsHitX = 10,
                                                 .flipSilences = shared::menu::FlipSilences::OverIntro};
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit2
