/*
 * Turns a mode and a snapshot of the screen into a timed list of actions without touching a node:
 * the scene runs the list and comes back with the next mode. Where a list ends in a later Enter, a
 * child who stays silent is walked on from invitation to prompt to a tap made for them. Of the
 * caller's state only the run's counters change here. They move on as a season, a weather or a
 * prompt is drawn, so an extra call for the same entry skips a turn.
 */
#include "units/unit2/weatherexplorer/AutomaticMode.h"

#include <algorithm>
#include <array>

#include "velbric/math/MathUtil.h"

namespace units::unit2::weatherexplorer {

namespace {

using velbric::math::MathUtil;
using Do = Action::Do;

constexpr int kShortVisits = 3;  ///< Visits of a run with the short waits.
constexpr double kLongWait = 30;
constexpr double kShortWait = 10;
constexpr double kOptionsLongWait = 20;
constexpr double kTapAfter = 3;
constexpr double kOptionTapAfter = 20;
constexpr double kLineAfter = 0.5;

constexpr int kIdle = 0;
constexpr int kIndicating = 1;
constexpr int kTimeout = 3;

constexpr std::array<std::string_view, 4> kSeasonLines{"vo_we_letstrythisone", "vo_we_likethisone",
                                                       "vo_we_howaboutthis", "vo_we_whathappens"};
constexpr std::array<std::string_view, 4> kWeatherLines{"vo_we_whatabout", "vo_we_letstry", "vo_we_howabout",
                                                        "vo_we_letsgowith"};

// Draws at random while the counter is still negative, then counts up on each call. The step comes
// before the return, so a first draw of 2 gives 3 and the next call gives 4; callers take a
// remainder to get an index.
int next(int& counter)
{
    if (counter < 0) {
        counter = MathUtil::random(0, 3);
    }
    return ++counter;
}

// Counts before it looks: the first call of a run makes the counter 1 and asks to choose a
// weather, the second makes it 2 and names the button.
std::string_view weatherPrompt(AutomaticRun& run)
{
    return ++run.weatherPrompts % 2 == 0 ? "vo_we_nowtapweatherbutton" : "vo_we_taponetochooseweather";
}

}  // namespace

std::vector<Action> enterMode(Mode mode, const Screen& screen, AutomaticRun& run)
{
    const bool shortWaits = run.played < kShortVisits;
    std::vector<Action> out;
    auto enter = [&](double at, Mode m) { out.push_back({.at = at, .what = Do::Enter, .mode = m}); };
    auto say = [&](double at, std::string_view line) { out.push_back({.at = at, .what = Do::Say, .line = line}); };
    auto act = [&](double at, Do what, int value = 0) { out.push_back({.at = at, .what = what, .value = value}); };
    auto promptSeasons = [&] {
        act(0, Do::Pose, kTimeout);
        act(0, Do::BlinkSeasons);
        say(kLineAfter, "vo_we_helpmippochoose");
    };

    switch (mode) {
        case Mode::None:
            break;
        case Mode::Start:
            act(0, Do::Pose, kIdle);
            say(0, "vo_we_letsexploreweatherseasons");
            enter(4, Mode::Start2);
            break;
        case Mode::Start2:
            act(0, Do::Pose, kIndicating);
            act(0, Do::BlinkMenu);
            say(0, "vo_we_taphere");
            enter(kLongWait, Mode::StartMenuNotPressed);
            break;
        case Mode::StartMenuPressed:
            act(0, Do::PoseLoop, kIdle);
            enter(shortWaits ? kShortWait : kLongWait, Mode::StartSeasonNotPressed);
            break;
        case Mode::StartMenuNotPressed:
            say(0, "vo_we_letmehelpyou");
            enter(2, Mode::StartMenuNotPressed2);
            break;
        case Mode::StartMenuNotPressed2:
            act(0, Do::PoseLoop, kIdle);
            act(0, Do::OpenSeasons);
            act(0, Do::LockMenu);
            say(3, "vo_we_helpmippochoose");
            // By now the dock opened at 0 has finished its 0.5 s slide, so its buttons are in
            // place when the next mode blinks them.
            enter(3.2, Mode::StartSeasonNotPressed);
            break;
        case Mode::StartSeasonNotPressed:
            act(0, Do::Pose, kTimeout);
            act(0, Do::BlinkSeasons);
            enter(kLongWait, Mode::StartSeasonNotPressed2);
            break;
        case Mode::StartSeasonNotPressed2: {
            const int pick = next(run.season) % 4;
            say(0, kSeasonLines[static_cast<std::size_t>(pick)]);
            act(0, Do::BlinkSeason, pick);
            act(kTapAfter, Do::TapSeason, pick);
            break;
        }
        case Mode::Dock:
            enter(shortWaits && !screen.firstDockWaitUsed ? kShortWait : kLongWait, Mode::DockWeatherNotPressed);
            break;
        case Mode::DockWeatherNotPressed:
            say(kLineAfter, weatherPrompt(run));
            act(0, Do::BlinkWeathers);
            enter(kLongWait, Mode::DockWeatherNotPressed2);
            break;
        case Mode::DockWeatherNotPressed2: {
            const int counter = next(run.weather);
            say(0, kWeatherLines[static_cast<std::size_t>(counter % 4)]);
            const int pick = screen.weatherButtons > 0 ? counter % screen.weatherButtons : 0;
            act(0, Do::BlinkWeather, pick);
            act(kTapAfter, Do::TapWeather, pick);
            break;
        }
        case Mode::Options:
            enter(shortWaits ? kShortWait : kOptionsLongWait, Mode::OptionsNotPressed);
            break;
        case Mode::OptionsNotPressed:
            say(0, "vo_option_trytapping");
            act(0, Do::PulseOptions);
            act(kOptionTapAfter, Do::TapOption, MathUtil::random(0, 2));
            break;
        case Mode::Timeout:
            enter(kLongWait, Mode::Timeout1);
            break;
        case Mode::Timeout1:
            if (screen.seasonsShown) {
                promptSeasons();
            } else if (screen.weathersShown || screen.seasonChosen) {
                act(0, Do::Pose, kIdle);
                act(0, Do::BlinkWeathers);
                say(kLineAfter, weatherPrompt(run));
            } else {
                // No season yet and no dock in: the weathers would have nothing to offer, so the
                // seasons come back.
                act(0, Do::OpenSeasons);
                act(0, Do::LockMenu);
                promptSeasons();
            }
            enter(kLongWait, Mode::Timeout2);
            break;
        case Mode::Timeout2:
            // Toggling the dock that is in sends it out; once a season is chosen, the scene then
            // brings in the other one and returns to Timeout1, so an idle screen keeps swapping
            // docks.
            act(0, screen.weathersShown && !screen.seasonsShown ? Do::OpenWeathers : Do::OpenSeasons);
            act(0, Do::LockMenu);
            break;
    }
    // Some cases list a later action first, such as a line at 0.5 before a blink at 0. The sort is
    // stable so that actions of equal time keep the order written above, for instance OpenSeasons
    // before LockMenu.
    std::ranges::stable_sort(out, {}, &Action::at);
    return out;
}

}  // namespace units::unit2::weatherexplorer
