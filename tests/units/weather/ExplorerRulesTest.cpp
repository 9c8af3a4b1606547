/*
 * Checks the explorer's rules as plain data, with no program or scene: the table of weathers and
 * options, the timed actions of the automatic modes, and the arithmetic of the sliding docks.
 * enterMode() takes a mode, a description of the screen and the counters of an AutomaticRun, and
 * returns actions whose times count from the start of that mode; an Enter action names the mode
 * that follows. The calls change the run's counters, so a test that passes one run several times
 * depends on the order of its calls.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "units/unit2/weatherexplorer/AutomaticMode.h"
#include "units/unit2/weatherexplorer/DockMotion.h"
#include "units/unit2/weatherexplorer/Weathers.h"

namespace {

using namespace units::unit2::weatherexplorer;
using Do = Action::Do;

// Counts over the whole table, so adding or moving a weather or an option means changing the
// numbers here as well. A weather in the list without options skips the option checks.
TEST(ExplorerRules, TwentyWeathersOfFourSeasonsAndEightOfThemOfferThreeThingsOneOrTwoSilly)
{
    std::map<std::string_view, int> perSeason;
    int withOptions = 0;
    for (const Weather& w : kWeathers) {
        ++perSeason[w.season];
        if (!w.hasOptions()) {
            continue;
        }
        ++withOptions;
        int silly = 0;
        for (const Option& o : w.options) {
            EXPECT_FALSE(o.tag.empty()) << w.video;
            EXPECT_FALSE(optionLine(o.tag).empty());
            silly += o.silly ? 1 : 0;
        }
        // Windy weathers have two silly things and one sensible one; the others with options have
        // it the other way round.
        EXPECT_EQ(silly, w.weather == "weather_windy" ? 2 : 1) << w.video;
        EXPECT_FALSE(w.question.empty());
    }
    EXPECT_EQ(perSeason, (std::map<std::string_view, int>{
                             {"season_spring", 6}, {"season_summer", 5}, {"season_fall", 4}, {"season_winter", 5}}));
    EXPECT_EQ(withOptions, 8);
    // A pair that is not in the table gives null, and so does an option the weather does not
    // offer. That is why the snowy weather is asserted before it is followed.
    EXPECT_EQ(findWeather("season_winter", "weather_rainy"), nullptr);
    ASSERT_NE(findWeather("season_winter", "weather_snowy"), nullptr);
    EXPECT_EQ(findWeather("season_winter", "weather_snowy")->option("option_kite"), nullptr);
    // The spoken line does not simply repeat the tag: the word snowy is dropped.
    EXPECT_EQ(optionLine("option_snowy_sled"), "mvo_option_sled");
}

TEST(ExplorerRules, SpringRainRainsAfterThreeSecondsAndOnlyTheSledBringsTheOptionsBack)
{
    const Weather& rainy = *findWeather("season_spring", "weather_rainy");
    EXPECT_EQ(rainy.start, Start::Intro);
    EXPECT_EQ(rainy.overlay, Overlay::Rain);
    EXPECT_EQ(kRainAfter, 3);
    EXPECT_EQ(rainy.options[0].tag, "option_umbrella");
    EXPECT_EQ(rainy.options[1].tag, "option_rainboots");
    EXPECT_EQ(rainy.options[2].tag, "option_snowy_sled");
    EXPECT_TRUE(rainy.optionsAfter(kIntro));
    // The section's name is taken from the option itself, so this holds whichever film section the
    // sled is given.
    EXPECT_TRUE(rainy.optionsAfter(rainy.option("option_snowy_sled")->section));
    EXPECT_EQ(rainy.option("option_rainboots")->section, kBoots);
    EXPECT_FALSE(rainy.optionsAfter(kBoots)) << "the boots end the weather";
    EXPECT_EQ(kBootsStopRain, 4);
    EXPECT_EQ(kRain.count, 50);
    EXPECT_EQ(kSnow.count, 75);

    // The sunny pairs open in their loop: only their silly section brings the options back.
    const Weather& sunny = *findWeather("season_spring", "weather_sunny");
    EXPECT_EQ(sunny.start, Start::Loop);
    EXPECT_FALSE(sunny.optionsAfter(kIntro));
    EXPECT_TRUE(sunny.optionsAfter("spring_silly_1_sin_nubes"));
    // The same section name in the windy film is the windy film's own.
    EXPECT_TRUE(findWeather("season_spring", "weather_windy")->optionsAfter("spring_silly_1_sin_nubes"));
    EXPECT_TRUE(findWeather("season_summer", "weather_rainy")->askOnce);
    EXPECT_TRUE(findWeather("season_winter", "weather_snowy")->askOnce);
    EXPECT_FALSE(findWeather("season_fall", "weather_rainy")->askOnce);
}

/// Follows the modes from `first` as the scene would with no touch, up to `seconds`: each
/// mode's lines and taps with their times since `first` began.
std::vector<std::pair<double, std::string>> untouched(Mode first, Screen screen, AutomaticRun& run, double seconds)
{
    // The screen is a copy, so changes to it stay in here, while the run is the caller's and keeps
    // its raised counters. Action times count from the start of their mode, hence now + a.at: a
    // step at 3 in a mode begun at 36 would be listed at 39.
    std::vector<std::pair<double, std::string>> out;
    double now = 0;
    Mode mode = first;
    while (now <= seconds) {
        std::optional<Action> enter;
        for (const Action& a : enterMode(mode, screen, run)) {
            if (a.what == Do::Enter) {
                enter = a;
                break;  // the rest of the steps of this mode are cancelled with it
            }
            if (a.what == Do::Say) {
                out.emplace_back(now + a.at, std::string(a.line));
            } else if (a.what == Do::TapSeason || a.what == Do::TapWeather || a.what == Do::TapOption) {
                out.emplace_back(now + a.at, "tap " + std::to_string(a.value));
            } else if (a.what == Do::OpenSeasons) {
                out.emplace_back(now + a.at, "seasons");
                // The same action opens and closes the seasons, so the flag is turned over. The
                // next mode is then asked with the screen as it would really stand.
                screen.seasonsShown = !screen.seasonsShown;
            }
        }
        if (!enter) {
            // A mode that leads to no other ends the walk before the time is up.
            break;
        }
        now += enter->at;
        mode = enter->mode;
    }
    return out;
}

TEST(ExplorerRules, AChildWhoNeverTapsIsInvitedHelpedAndGivenASeasonSeventyTwoSecondsIn)
{
    // The expected times are sums of the waits on the way: 4 + 30 + 2 + 3 + 30.2 + 3 = 72.2.
    AutomaticRun run{.season = 1};
    const auto heard = untouched(Mode::Start, {}, run, 100);
    const std::vector<std::pair<double, std::string>> expected{
        {0, "vo_we_letsexploreweatherseasons"},
        {4, "vo_we_taphere"},
        {34, "vo_we_letmehelpyou"},
        {36, "seasons"},
        {39, "vo_we_helpmippochoose"},
        {69.2, "vo_we_howaboutthis"},  // the run's season counter goes from 1 to 2
        {72.2, "tap 2"},
    };
    // Must stop the test on a mismatch, as the loop below uses one index for both lists.
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_NEAR(heard[i].first, expected[i].first, 1e-9) << i;
        EXPECT_EQ(heard[i].second, expected[i].second) << i;
    }
    EXPECT_EQ(run.season, 2);
}

TEST(ExplorerRules, WeatherPromptsAlternateAcrossVisitsAndTheCounterPicksTheTappedWeather)
{
    AutomaticRun run{.weather = 6};
    const Screen weathers{.weathersShown = true, .seasonChosen = true, .weatherButtons = 5};
    // Gives the first spoken line of a mode, or an empty string. Asking is not free of effect:
    // enterMode() moves the prompt counter on, so the three calls below give line one, line two
    // and line one again, although the middle one is for another mode.
    auto line = [&](Mode mode) {
        for (const Action& a : enterMode(mode, weathers, run)) {
            if (a.what == Do::Say) {
                return std::string(a.line);
            }
        }
        return std::string();
    };
    EXPECT_EQ(line(Mode::DockWeatherNotPressed), "vo_we_taponetochooseweather");
    EXPECT_EQ(line(Mode::Timeout1), "vo_we_nowtapweatherbutton");
    EXPECT_EQ(line(Mode::DockWeatherNotPressed), "vo_we_taponetochooseweather");
    // Counter 7 of five weathers: the line of 7 % 4 and the third button.
    const auto pick = enterMode(Mode::DockWeatherNotPressed2, weathers, run);
    // The counter is raised before it is used: 6 becomes 7, and 7 % 5 = 2 is the button to tap,
    // counted from 0.
    EXPECT_EQ(run.weather, 7);
    EXPECT_EQ(pick.front().line, "vo_we_letsgowith");
    EXPECT_EQ(pick.back().what, Do::TapWeather);
    EXPECT_EQ(pick.back().value, 2);
    // The tap is the last action, 3 s into the mode, after the line has been said.
    EXPECT_EQ(pick.back().at, 3);
}

TEST(ExplorerRules, TheFirstThreeVisitsWaitLessAndAVisitWaitsLessOnlyForItsFirstWeatherDock)
{
    // The short wait is 10 s for played counts 0 to 2, and a count of 3 already gives the long
    // one. The dock's short wait also needs dockWaitUsed to be false, and Timeout waits 30 s even
    // on a first visit.
    struct Case {
        Mode mode;
        int played;
        bool dockWaitUsed;
        double wait;
    };
    for (const Case& c :
         {Case{Mode::StartMenuPressed, 0, false, 10}, Case{Mode::StartMenuPressed, 3, false, 30},
          Case{Mode::Dock, 2, false, 10}, Case{Mode::Dock, 2, true, 30}, Case{Mode::Dock, 3, false, 30},
          Case{Mode::Options, 0, false, 10}, Case{Mode::Options, 5, false, 20}, Case{Mode::Timeout, 0, false, 30}}) {
        AutomaticRun run{.played = c.played};
        const auto actions = enterMode(c.mode, {.firstDockWaitUsed = c.dockWaitUsed}, run);
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions.back().what, Do::Enter);
        // The closing Enter action carries the wait: its time is how long the mode lasts when
        // nobody touches anything.
        EXPECT_EQ(actions.back().at, c.wait) << static_cast<int>(c.mode) << " after " << c.played << " visits";
    }
    AutomaticRun run;
    const auto options = enterMode(Mode::OptionsNotPressed, {}, run);
    EXPECT_EQ(options.back().what, Do::TapOption);
    EXPECT_EQ(options.back().at, 20);
    // Just the range is checked, as which of the three options is tapped is left open.
    EXPECT_GE(options.back().value, 0);
    EXPECT_LE(options.back().value, 2);
}

TEST(ExplorerRules, WithNoSeasonChosenAndNoDockInTheSeasonsComeBackNotAnEmptyWeatherDock)
{
    AutomaticRun run;
    // A default screen has no dock in and no season chosen, the state after the seasons were
    // closed without a choice.
    const Screen nothing{};
    for (Mode mode : {Mode::Timeout1, Mode::Timeout2}) {
        const auto actions = enterMode(mode, nothing, run);
        bool opensSeasons = false;
        for (const Action& a : actions) {
            EXPECT_NE(a.what, Do::OpenWeathers) << static_cast<int>(mode);
            EXPECT_NE(a.what, Do::BlinkWeathers);
            EXPECT_NE(a.line, "vo_we_taponetochooseweather");
            EXPECT_NE(a.line, "vo_we_nowtapweatherbutton");
            opensSeasons = opensSeasons || a.what == Do::OpenSeasons;
        }
        EXPECT_TRUE(opensSeasons) << static_cast<int>(mode);
    }
    // The alternating weather lines were not used up by modes that could not say them.
    EXPECT_EQ(run.weatherPrompts, 0);
    // With the weathers in, the swap takes them out, and the seasons come in after.
    const auto swap = enterMode(Mode::Timeout2, {.weathersShown = true, .seasonChosen = true}, run);
    EXPECT_EQ(swap.front().what, Do::OpenWeathers);
}

}  // namespace

namespace {

using units::unit2::weatherexplorer::Box;
using units::unit2::weatherexplorer::DockMotion;

TEST(ExplorerDocks, TheTallDockRisesTheWideOneComesFromTheRightAndThinButtonsGetAWiderHit)
{
    // Wider than high slides sideways; equal sides count as not wider.
    EXPECT_TRUE(DockMotion::horizontal(600, 120));
    EXPECT_FALSE(DockMotion::horizontal(120, 500));
    EXPECT_FALSE(DockMotion::horizontal(200, 200)) << "a square dock slides up and down";

    // Three keys, here for a resting place of 400 and a length of 600. The dock starts at 400 +
    // 600 = 1000, overshoots by 15 to 385 at 0.3 s and settles at 400. Going out it passes 385
    // first, at 0.2 s, and then leaves to 1000.
    const auto in = DockMotion::slide(true, 400, 600);
    EXPECT_EQ(in[0].value, 1000);
    EXPECT_EQ(in[1].at, 0.3);
    EXPECT_EQ(in[1].value, 385);
    EXPECT_TRUE(in[1].flat);
    EXPECT_EQ(in[2].value, 400);
    const auto out = DockMotion::slide(false, 400, 600);
    EXPECT_EQ(out[1].at, 0.2);
    EXPECT_EQ(out[1].value, 385);
    EXPECT_EQ(out[2].value, 1000);

    // Along the slide, the box loses as much as the dock is away from its place: at 700 it is 300
    // off, so 600 - 300 = 300 remain, and at 1100 the -100 becomes 0. Across the slide it is 100
    // larger than the dock, 120 + 100 = 220. The upright dock works the same way: 500 - (450 -
    // 200) = 250.
    EXPECT_EQ(DockMotion::clip(true, 400, 600, 120, 400), (Box{0, 0, 600, 220})) << "in place: all of it";
    EXPECT_EQ(DockMotion::clip(true, 400, 600, 120, 700), (Box{0, 0, 300, 220}));
    EXPECT_EQ(DockMotion::clip(true, 400, 600, 120, 1100), (Box{0, 0, 0, 220})) << "never below 0";
    EXPECT_EQ(DockMotion::clip(false, 200, 120, 500, 450), (Box{0, 0, 220, 250}));

    // A width under 60 is widened to 60 around its middle, in whole units: 40 lacks 20, so x moves
    // left by 10, and 45 lacks 15, so x moves by 7 to 93. The height 58.7 is cut to 58. From 60 on
    // there is no wider box.
    EXPECT_EQ(DockMotion::widerHit({100, 20, 40, 58.7F}), (Box{90, 20, 60, 58}));
    EXPECT_EQ(DockMotion::widerHit({100, 20, 45, 50}), (Box{93, 20, 60, 50}));
    EXPECT_EQ(DockMotion::widerHit({100, 20, 60, 50}), std::nullopt);
}

}  // namespace
