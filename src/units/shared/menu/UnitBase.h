#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "units/shared/menu/Activity.h"
#include "units/shared/menu/MenuRow.h"

namespace units::shared::menu {

/// The menu scene's class name of unit `N`, "units.unit<N>.menu::Menu", the name its scene file
/// gives the menu.
template <int N>
struct MenuClassName {
    static_assert(N >= 0 && N < 100);
    static constexpr std::string_view kHead = "units.unit";
    static constexpr std::string_view kTail = ".menu::Menu";
    static constexpr std::size_t kDigits = N < 10 ? 1 : 2;
    static constexpr std::array<char, kHead.size() + kDigits + kTail.size()> kText = [] {
        std::array<char, kHead.size() + kDigits + kTail.size()> text{};
        std::size_t at = 0;
        for (const char c : kHead) {
            text[at++] = c;
        }
        if (N >= 10) {
            text[at++] = static_cast<char>('0' + N / 10);
        }
        text[at++] = static_cast<char>('0' + N % 10);
        for (const char c : kTail) {
            text[at++] = c;
        }
        return text;
    }();
    static constexpr std::string_view kName{kText.data(), kText.size()};
};

/// The menu scene's class name of `Unit`: the one its number gives, or its own `kMenuClass` where
/// it names one (a unit row that a test makes beside the real one).
template <class Unit>
consteval std::string_view menuClassOf()
{
    if constexpr (requires { Unit::kMenuClass; }) {
        return Unit::kMenuClass;
    } else {
        return MenuClassName<Unit::kMenu.unit>::kName;
    }
}

/// What every unit's `Unit` (src/units/unit<N>/Unit.h) is built on: the unit's menu and common
/// bindings, and the type of the scenes its activity buttons open. The unit itself adds only what sets it
/// apart: `kMenu`, its menu row, and `kActivities`, the scenes its activity buttons open, which its
/// Activities.cpp holds (the activities include Unit.h, so the table that names them stands apart
/// from it). The buttons themselves, their tags and voice lines, come from the menu's bindings.
template <class Menu, class Common>
struct UnitBase {
    using MenuData = Menu;
    using CommonData = Common;
    /// The scenes of the unit's activity buttons.
    using Activities = menu::Activities<MenuData>;
};

}  // namespace units::shared::menu
