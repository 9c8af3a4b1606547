#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit6/common/CommonData.h"
#include "units/unit6/menu/MenuData.h"

namespace units::unit6 {

/// Unit 6, the five senses: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu{.unit = 6,
                                                 .fourth = shared::menu::FourthButton::Activity,
                                                 .language = shared::menu::LanguageButton::AsLoaded,
                                                 .followsLocale = true,
                                                 .returnOnClick = false,
                                                 .introLineFades = false,
                                                 .flipSilences = shared::menu::FlipSilences::OverIntro,
                                                 .journalFolder = "unit6.journal"};
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit6
