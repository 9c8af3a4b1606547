#pragma once

#include <cstdint>
#include <string_view>

namespace units::shared::menu {

/// What the fourth place of a menu's main side holds.
enum class FourthButton : std::uint8_t {
    Activity,     ///< a button of the activity table ("song" in units 3 and 6); nothing to arm
    Jingle,       ///< the sequence node "song": a touch plays the unit's jingle, opens nothing
    Placeholder,  ///< the sequence node "extra_fake" in place of a hidden "extra" button
    Extra,        ///< the "extra" button opens the unit's extra scene; "extra_fake" armed but hidden
};

/// The language button of the grown-ups' side.
enum class LanguageButton : std::uint8_t {
    None,      ///< the file has none
    Shown,     ///< made visible when the menu is built
    AsLoaded,  ///< left as the file has it
    Hidden,    ///< hidden when the menu is built: the unit offers no language switch
};

/// Which voice lines the turn to the grown-ups' side cuts.
enum class FlipSilences : std::uint8_t {
    Always,     ///< every playing voice line
    OverIntro,  ///< only while the intro video is the background (its line then goes)
};

/// What the common kit gives as the back control of the document overlay and the credits.
enum class BackControl : std::uint8_t {
    Layout,     ///< the kit's layout `back`, the button in its place
    Reference,  ///< a copy of the kit's back button
};

/// One unit's row of the shared menu design: everything in which the 15 menus differ apart from
/// their scene files and activity tables. Plain constant data, one per unit (src/units/unit<N>).
struct MenuRow {
    int unit = 0;
    /// The machine button: "wordmachine" (units 0 to 7) or "mathmachine".
    std::string_view machineTag = "wordmachine";
    FourthButton fourth = FourthButton::Jingle;
    /// The placeholder's line plays on to its end when its animation is over (else it is cut).
    bool placeholderLinePlaysOn = false;
    LanguageButton language = LanguageButton::None;
    /// The privacy button's pictures and the terms label follow the locale.
    bool followsLocale = false;
    /// Left edge of the terms label's hit area.
    float termsHitX = 20;
    /// The return button leaves on its click (else on the end of a touch on it).
    bool returnOnClick = true;
    /// The intro's line fades out over 1 s when "animacion" ends (else it plays on).
    bool introLineFades = true;
    /// The menu music's own volume whenever the menu starts it.
    double musicVolume = 1;
    FlipSilences flipSilences = FlipSilences::OverIntro;
    /// The journal folder in private storage that the grown-ups' side may erase, or empty.
    std::string_view journalFolder;
    /// The document overlay fades out after closing (else it hides at once).
    bool overlayFades = true;
    BackControl back = BackControl::Layout;
    /// The colour under the credits' pages, 0xRRGGBB.
    std::uint32_t creditsColour = 0xFFFFFF;
    /// Tags of nodes that the menu hides and never shows again.
    std::string_view hiddenTags[2] = {};
};

/// The row of a unit of numbers and shapes (units 8 to 14) from what sets it apart: these menus
/// all have the math machine's button, no language switch, a return button that leaves at the
/// end of a touch, an intro line that plays on, a document overlay that hides at once and a copy
/// of the kit's back button.
constexpr MenuRow numbersMenu(MenuRow row)
{
    row.machineTag = "mathmachine";
    row.language = LanguageButton::Hidden;
    row.returnOnClick = false;
    row.introLineFades = false;
    row.overlayFades = false;
    row.back = BackControl::Reference;
    return row;
}

}  // namespace units::shared::menu
