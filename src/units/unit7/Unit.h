#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit7/common/CommonData.h"
#include "units/unit7/menu/MenuData.h"

namespace units::unit7 {

/// Unit 7, my day: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu{.unit = 7,
                                                 .fourth = shared::menu::FourthButton::Jingle,
                                                 .language = shared::menu::LanguageButton::None,
                                                 .termsHitX = 10,
                                                 .returnOnClick = false,
                                                 .flipSilences = shared::menu::FlipSilences::Always,
                                                 .overlayFades = false};
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit7
