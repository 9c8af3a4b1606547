#pragma once

#include <string>

namespace units::shared::menu {

/// What the unit menus remember for the run, outside any menu: per unit, the idle film that its
/// last plain-form menu started (so that the next one starts another), and the partner page
/// that every menu's link opens. Tests reset it.
class MenuMemory {
public:
    MenuMemory() = delete;

    /// Index among the unit's idle films of the last one started, -1 before any.
    [[nodiscard]] static int lastIdleVideo(int unit);
    static void setLastIdleVideo(int unit, int index);

    /// The partner page; empty when the program was given none (the link then opens the unit's
    /// guide for home, still behind the gate).
    [[nodiscard]] static const std::string& partnerUrl();
    static void setPartnerUrl(std::string url);

    static void reset();
};

}  // namespace units::shared::menu
