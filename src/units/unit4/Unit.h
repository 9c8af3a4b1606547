#pragma once

#include <span>
#include <string_view>

#include "units/shared/menu/Activity.h"
#include "units/shared/menu/MenuRow.h"
#include "units/unit4/common/CommonData.h"
#include "units/unit4/menu/MenuData.h"

namespace units::unit4 {

/// Unit 4, feelings: how its menu differs from the others, and what its buttons open.
struct Unit {
    using MenuData = menu::MenuData;
    using CommonData = common::CommonData;
    static constexpr std::string_view kMenuClass = "units.unit4.menu::Menu";
    static constexpr shared::menu::MenuRow kMenu{.unit = 4,
                                                 .fourth = shared::menu::FourthButton::Jingle,
                                                 .language = shared::menu::LanguageButton::AsLoaded,
                                                 .followsLocale = true,
                                                 .returnOnClick = false,
                                                 .flipSilences = shared::menu::FlipSilences::OverIntro,
                                                 .journalFolder = "unit4.journal"};
    /// One line per menu button that opens a scene (Activities.cpp).
    static std::span<const shared::menu::Activity<MenuData>> activities();
};

}  // namespace units::unit4
