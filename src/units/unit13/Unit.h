#pragma once

#include <span>
#include <string_view>

#include "units/shared/menu/Activity.h"
#include "units/shared/menu/MenuRow.h"
#include "units/unit13/common/CommonData.h"
#include "units/unit13/menu/MenuData.h"

namespace units::unit13 {

/// Unit 13, sizes: how its menu differs from the others, and what its buttons open.
struct Unit {
    using MenuData = menu::MenuData;
    using CommonData = common::CommonData;
    static constexpr std::string_view kMenuClass = "units.unit13.menu::Menu";
    static constexpr shared::menu::MenuRow kMenu{.unit = 13,
                                                 .machineTag = "mathmachine",
                                                 .fourth = shared::menu::FourthButton::Placeholder,
                                                 .language = shared::menu::LanguageButton::Hidden,
                                                 .returnOnClick = false,
                                                 .introLineFades = false,
                                                 .flipSilences = shared::menu::FlipSilences::OverIntro,
                                                 .overlayFades = false,
                                                 .back = shared::menu::BackControl::Reference};
    /// One line per menu button that opens a scene (Activities.cpp).
    static std::span<const shared::menu::Activity<MenuData>> activities();
};

}  // namespace units::unit13
