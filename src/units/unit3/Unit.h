#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit3/common/CommonData.h"
#include "units/unit3/menu/MenuData.h"

namespace units::unit3 {

/// Unit 3, colours: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu{.unit = 3,
                                                 .fourth = shared::menu::FourthButton::Activity,
                                                 .language = shared::menu::LanguageButton::AsLoaded,
                                                 .followsLocale = true,
                                                 .flipSilences = shared::menu::FlipSilences::Always,
                                                 .overlayFades = false};
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit3
