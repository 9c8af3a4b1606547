#pragma once

#include "units/shared/menu/UnitBase.h"
#include "units/unit0/common/CommonData.h"
#include "units/unit0/menu/MenuData.h"

namespace units::unit0 {

/// Unit 0, the town: how its menu differs from the others, and what its buttons open.
struct Unit : shared::menu::UnitBase<menu::MenuData, common::CommonData> {
    static constexpr shared::menu::MenuRow kMenu{.unit = 0,
                                                 .fourth = shared::menu::FourthButton::Jingle,
                                                 .language = shared::menu::LanguageButton::None,
                                                 .flipSilences = shared::menu::FlipSilences::Always,
                                                 .creditsColour = 0x00005A};
    /// The scenes its menu's activity buttons open (Activities.cpp).
    static const Activities kActivities;
};

}  // namespace units::unit0
