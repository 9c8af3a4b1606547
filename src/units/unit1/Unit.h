#pragma once

#include <span>
#include <string_view>

#include "units/shared/menu/Activity.h"
#include "units/shared/menu/MenuRow.h"
#include "units/unit1/common/CommonData.h"
#include "units/unit1/menu/MenuData.h"

namespace units::unit1 {

/// Unit 1, moving: how its menu differs from the others, and what its buttons open.
struct Unit {
    using MenuData = menu::MenuData;
    using CommonData = common::CommonData;
    static constexpr std::string_view kMenuClass = "units.unit1.menu::Menu";
    static constexpr shared::menu::MenuRow kMenu{.unit = 1,
                                                 .fourth = shared::menu::FourthButton::Placeholder,
                                                 .language = shared::menu::LanguageButton::Shown,
                                                 .followsLocale = true,
                                                 .introLineFades = false,
                                                 .flipSilences = shared::menu::FlipSilences::OverIntro,
                                                 .back = shared::menu::BackControl::Reference};
    /// One line per menu button that opens a scene (Activities.cpp).
    static std::span<const shared::menu::Activity<MenuData>> activities();
};

}  // namespace units::unit1
