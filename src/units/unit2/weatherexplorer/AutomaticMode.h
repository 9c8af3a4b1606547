#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace units::unit2::weatherexplorer {

/// The explorer's prompts for a child who waits, as a set of modes: each shows its prompts and
/// schedules the next mode or a tap of its own. The scene enters a mode on its own events (a
/// loaded screen, a dock come in, options shown, a film ended); entering one cancels whatever
/// the one before had scheduled.
enum class Mode : std::uint8_t {
    None = 0,
    Start = 10,                   ///< the invitation when the screen opens
    Start2 = 11,                  ///< points at the menu button
    StartMenuPressed = 12,        ///< the child opened the seasons during the invitation
    StartMenuNotPressed = 13,     ///< offers help
    StartMenuNotPressed2 = 14,    ///< opens the seasons for the child
    StartSeasonNotPressed = 15,   ///< points at the seasons
    StartSeasonNotPressed2 = 16,  ///< picks a season and taps it
    Dock = 20,                    ///< the weathers have come in: waits
    DockWeatherNotPressed = 21,   ///< points at the weathers
    DockWeatherNotPressed2 = 22,  ///< picks a weather and taps it
    Options = 30,                 ///< options shown: waits
    OptionsNotPressed = 31,       ///< the options pulse; later one is tapped
    Timeout = 40,                 ///< nothing going on: waits
    Timeout1 = 41,                ///< points at the shown dock's buttons
    Timeout2 = 42,                ///< swaps the shown dock for the other
};

/// One thing a mode does, `at` seconds after it was entered.
struct Action {
    enum class Do : std::uint8_t {
        Enter,          ///< `mode`
        Say,            ///< `line`
        Pose,           ///< the lead character's state `value` once
        PoseLoop,       ///< ... looping
        BlinkMenu,      ///< the menu button blinks
        BlinkSeasons,   ///< the season buttons blink one after another
        BlinkWeathers,  ///< the shown season's weather buttons blink one after another
        BlinkSeason,    ///< season button `value` blinks
        BlinkWeather,   ///< weather button `value` blinks
        PulseOptions,   ///< the three options pulse together
        OpenSeasons,    ///< the seasons dock slides in (or out, when shown)
        OpenWeathers,   ///< the weather dock slides in (or out, when shown)
        LockMenu,       ///< the menu button takes no touch until the dock has moved
        TapSeason,      ///< season button `value` is tapped
        TapWeather,     ///< weather button `value` is tapped
        TapOption,      ///< option `value` (0 to 2) is tapped
    };
    double at = 0;
    Do what = Do::Enter;
    int value = 0;
    Mode mode = Mode::None;
    std::string_view line;
};

/// What the automatic mode knows of the screen when it enters a mode.
struct Screen {
    bool seasonsShown = false;   ///< the seasons dock is in
    bool weathersShown = false;  ///< the weather dock is in
    bool seasonChosen = false;
    int weatherButtons = 0;          ///< of the shown season
    bool firstDockWaitUsed = false;  ///< this visit has already waited once for a weather
};

/// What the automatic mode keeps for the whole run of the application, shared by every visit:
/// the visits left by home (the first three wait less), and the counters that pick the seasons,
/// the weathers and the weather prompt in turn (the first season and weather of a run at random).
struct AutomaticRun {
    int played = 0;
    int season = -1;  ///< -1 until the first draw
    int weather = -1;
    int weatherPrompts = 0;
};

/// The actions of `mode` entered on `screen`, in time order; moves the run's counters on.
[[nodiscard]] std::vector<Action> enterMode(Mode mode, const Screen& screen, AutomaticRun& run);

}  // namespace units::unit2::weatherexplorer
