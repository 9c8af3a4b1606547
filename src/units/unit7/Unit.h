#pragma once

#include <span>
#include <string_view>

#include "units/shared/menu/Activity.h"
#include "units/shared/menu/MenuRow.h"
#include "units/unit7/common/CommonData.h"
#include "units/unit7/menu/MenuData.h"

namespace units::unit7 {

/// Unit 7, my day: how its menu differs from the others, and what its buttons open.
struct Unit {
    using MenuData = menu::MenuData;
    using CommonData = common::CommonData;
    static constexpr std::string_view kMenuClass = "units.unit7.menu::Menu";
    static constexpr shared::menu::MenuRow kMenu{.unit = 7,
                                                 .fourth = shared::menu::FourthButton::Jingle,
                                                 .language = shared::menu::LanguageButton::None,
                                                 .termsHitX = 10,
                                                 .returnOnClick = false,
                                                 .flipSilences = shared::menu::FlipSilences::Always,
                                                 .overlayFades = false};
    /// One line per menu button that opens a scene (Activities.cpp).
    static std::span<const shared::menu::Activity<MenuData>> activities();
};

}  // namespace units::unit7
