#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit1/common/CommonData.h"
#include "units/unit1/menu/MenuData.h"

namespace units::unit1 {

/// Unit 1, moving: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu{.unit = 1,
                                                 .fourth = shared::menu::FourthButton::Placeholder,
                                                 .language = shared::menu::LanguageButton::Shown,
                                                 .followsLocale = true,
                                                 .introLineFades = false,
                                                 .flipSilences = shared::menu::FlipSilences::OverIntro,
                                                 .back = shared::menu::BackControl::Reference};
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit1
