#pragma once

#include <span>
#include <string_view>

#include "units/shared/menu/Activity.h"
#include "units/shared/menu/MenuRow.h"
#include "units/unit3/common/CommonData.h"
#include "units/unit3/menu/MenuData.h"

namespace units::unit3 {

/// Unit 3, colours: how its menu differs from the others, and what its buttons open.
struct Unit {
    using MenuData = menu::MenuData;
    using CommonData = common::CommonData;
    static constexpr std::string_view kMenuClass = "units.unit3.menu::Menu";
    static constexpr shared::menu::MenuRow kMenu{.unit = 3,
                                                 .fourth = shared::menu::FourthButton::Activity,
                                                 .language = shared::menu::LanguageButton::AsLoaded,
                                                 .followsLocale = true,
                                                 .flipSilences = shared::menu::FlipSilences::Always,
                                                 .overlayFades = false};
    /// One line per menu button that opens a scene (Activities.cpp).
    static std::span<const shared::menu::Activity<MenuData>> activities();
};

}  // namespace units::unit3
