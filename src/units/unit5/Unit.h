#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit5/common/CommonData.h"
#include "units/unit5/menu/MenuData.h"

namespace units::unit5 {

/// Unit 5, friends: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu{.unit = 5,
                                                 .fourth = shared::menu::FourthButton::Jingle,
                                                 .language = shared::menu::LanguageButton::AsLoaded,
                                                 .followsLocale = true,
                                                 .returnOnClick = false,
                                                 .flipSilences = shared::menu::FlipSilences::OverIntro};
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit5
