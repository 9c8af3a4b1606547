#pragma once

#include <span>
#include <string_view>

#include "units/shared/menu/Activity.h"
#include "units/shared/menu/MenuRow.h"
#include "units/unit0/common/CommonData.h"
#include "units/unit0/menu/MenuData.h"

namespace units::unit0 {

/// Unit 0, the town: how its menu differs from the others, and what its buttons open.
struct Unit {
    using MenuData = menu::MenuData;
    using CommonData = common::CommonData;
    static constexpr std::string_view kMenuClass = "units.unit0.menu::Menu";
    static constexpr shared::menu::MenuRow kMenu{.unit = 0,
                                                 .fourth = shared::menu::FourthButton::Jingle,
                                                 .language = shared::menu::LanguageButton::None,
                                                 .flipSilences = shared::menu::FlipSilences::Always,
                                                 .creditsColour = 0x00005A};
    /// One line per menu button that opens a scene (Activities.cpp).
    static std::span<const shared::menu::Activity<MenuData>> activities();
};

}  // namespace units::unit0
