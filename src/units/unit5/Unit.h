#pragma once

#include <span>
#include <string_view>

#include "units/shared/menu/Activity.h"
#include "units/shared/menu/MenuRow.h"
#include "units/unit5/common/CommonData.h"
#include "units/unit5/menu/MenuData.h"

namespace units::unit5 {

/// Unit 5, friends: how its menu differs from the others, and what its buttons open.
struct Unit {
    using MenuData = menu::MenuData;
    using CommonData = common::CommonData;
    static constexpr std::string_view kMenuClass = "units.unit5.menu::Menu";
    static constexpr shared::menu::MenuRow kMenu{.unit = 5,
                                                 .fourth = shared::menu::FourthButton::Jingle,
                                                 .language = shared::menu::LanguageButton::AsLoaded,
                                                 .followsLocale = true,
                                                 .returnOnClick = false,
                                                 .flipSilences = shared::menu::FlipSilences::OverIntro};
    /// One line per menu button that opens a scene (Activities.cpp).
    static std::span<const shared::menu::Activity<MenuData>> activities();
};

}  // namespace units::unit5
