#pragma once

#include <span>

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
    /// One line per menu button that opens a scene (Activities.cpp).
    static const std::span<const Line> kActivities;
};

}  // namespace units::unit0
