#pragma once

#include <span>
#include <string_view>

#include "units/shared/menu/Activity.h"
#include "units/shared/menu/MenuRow.h"
#include "units/unit6/common/CommonData.h"
#include "units/unit6/menu/MenuData.h"

namespace units::unit6 {

/// Unit 6, the five senses: how its menu differs from the others, and what its buttons open.
struct Unit {
    using MenuData = menu::MenuData;
    using CommonData = common::CommonData;
    static constexpr std::string_view kMenuClass = "units.unit6.menu::Menu";
    static constexpr shared::menu::MenuRow kMenu{.unit = 6,
                                                 .fourth = shared::menu::FourthButton::Activity,
                                                 .language = shared::menu::LanguageButton::AsLoaded,
                                                 .followsLocale = true,
                                                 .returnOnClick = false,
                                                 .introLineFades = false,
                                                 .flipSilences = shared::menu::FlipSilences::OverIntro,
                                                 .journalFolder = "unit6.journal"};
    /// One line per menu button that opens a scene (Activities.cpp).
    static std::span<const shared::menu::Activity<MenuData>> activities();
};

}  // namespace units::unit6
