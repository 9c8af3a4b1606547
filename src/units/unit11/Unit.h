#pragma once

#include <span>
#include <string_view>

#include "units/shared/menu/Activity.h"
#include "units/shared/menu/MenuRow.h"
#include "units/unit11/common/CommonData.h"
#include "units/unit11/menu/MenuData.h"

namespace units::unit11 {

/// Unit 11, counting: how its menu differs from the others, and what its buttons open.
struct Unit {
    using MenuData = menu::MenuData;
    using CommonData = common::CommonData;
    static constexpr std::string_view kMenuClass = "units.unit11.menu::Menu";
    static constexpr shared::menu::MenuRow kMenu{.unit = 11,
                                                 .machineTag = "mathmachine",
                                                 .fourth = shared::menu::FourthButton::Extra,
                                                 .language = shared::menu::LanguageButton::Hidden,
                                                 .returnOnClick = false,
                                                 .introLineFades = false,
                                                 .flipSilences = shared::menu::FlipSilences::OverIntro,
                                                 .overlayFades = false,
                                                 .back = shared::menu::BackControl::Reference};
    /// One line per menu button that opens a scene (Activities.cpp).
    static std::span<const shared::menu::Activity<MenuData>> activities();
};

}  // namespace units::unit11
