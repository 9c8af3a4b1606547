/*
 * Drives the weather explorer by simulated taps and checks what it shows, says and loads as time
 * passes. The first fixture starts the program, opens the explorer from the unit menu and waits
 * until it takes touches; its helpers then look up the current scene afresh, tap a button and wait
 * for the state that tap leads to. The order is season, then weather, then option, because the
 * weather buttons belong to the chosen season. The second fixture changes just how the content is
 * placed, so that a test can take pages away while the program runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit2/weatherexplorer/WeatherExplorer.h"
#include "units/unit2/weatherexplorer/Weathers.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/TextureAtlasPage.h"
#include "velbric/assets/VideoSection.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/SceneData.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit2::weatherexplorer::kWeathers;
using units::unit2::weatherexplorer::Mode;
using units::unit2::weatherexplorer::WeatherExplorer;

/// Unit 2's weather explorer, opened from the unit menu's button and played by touches on the
/// simulated device, on the unit's built content.
class ExplorerPlay : public units_testing::DriveStage {
protected:
    // The run memory is cleared before the program starts, so that visits made by an earlier test
    // in the same process do not count: two tests expect a played count of exactly 1 after one
    // visit.
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        // An ASSERT inside placeContent() returns from that function alone. The wrapper passes the
        // failure on and ends SetUp() here, before a program without content is started.
        ASSERT_NO_FATAL_FAILURE(placeContent());
        startProgram({.seed = 7, .drawFrames = false});
        run("open 2 activity");
        // The null test has to come first: while the menu is still the current scene, explorer()
        // gives null and loaded() could not be asked.
        ASSERT_TRUE(waitFor([] { return explorer() != nullptr && explorer()->loaded() && current()->touchable(); }, 10))
            << "the menu's button opens the explorer, which loads and fades in";
        run("wait 2");
    }
    /// Puts the unit's built content in the storage: linked as one folder.
    virtual void placeContent() { ASSERT_TRUE(link(2)); }
    // Null whenever the current scene is something else, such as the unit menu. The tests use that
    // as the sign that the explorer has been left.
    static WeatherExplorer* explorer() { return dynamic_cast<WeatherExplorer*>(current()); }
    // Follows the pointer unchecked, so it may be called only while the explorer is the current
    // scene. After going home, use the class's own run() instead.
    static WeatherExplorer& we() { return *explorer(); }
    /// The season dock's button of that season.
    static velbric::ui::Button& seasonButton(const std::string& season)
    {
        for (const auto& button : we().seasonsDock().buttons()) {
            if (button->tag() == season) {
                return *button;
            }
        }
        // A missing tag throws, which fails the test with the tag in the message; there is no
        // button a reference could stand for.
        throw std::runtime_error("no season button " + season);
    }
    static velbric::ui::Button& weatherButton(const std::string& weather)
    {
        // The button list is reached through a pointer that is not checked, so the chosen season's
        // buttons must be there first. chooseSeason() sees to that by waiting for the weather
        // dock.
        for (const auto& button : *we().weatherDock().seasonButtons()) {
            if (button->tag() == weather) {
                return *button;
            }
        }
        throw std::runtime_error("no weather button " + weather);
    }
    /// Opens the seasons (from the menu button) and picks one; its weathers come in.
    void chooseSeason(const std::string& season)
    {
        // The tap below is sent once. Made before the menu takes touches it would be lost, and the
        // wait for the dock would run out.
        ASSERT_TRUE(waitFor([] { return current()->getNodeByTag("menu")->touchable(); }, 5));
        tapNode(*current()->getNodeByTag("menu_button"));
        ASSERT_TRUE(waitFor([] { return we().seasonsDock().showed() && we().seasonsDock().touchable(); }, 5))
            << "the menu button opens the seasons";
        tapNode(seasonButton(season));
        // The season's name alone is not enough: a weather button can be tapped once the weather
        // dock is in as well.
        ASSERT_TRUE(waitFor([&] { return we().season() == season && we().weatherDock().showed(); }, 10))
            << "the season's field slides in, then its weathers";
    }
    /// Picks a weather of the shown season; true once its film shows.
    bool chooseWeather(const std::string& weather)
    {
        tapNode(weatherButton(weather));
        // The name is compared too, because with the film of the previous weather still on,
        // filmShows() would be true at once. A timeout gives false rather than a failure, so that
        // the caller can add which weather it was.
        return waitFor([&] { return we().weather() == weather && filmShows(); }, 10);
    }
    // Judged by the layer over the film, not by the film object: at the end of a weather the layer
    // comes back first, while the film is stopped 0.1 s later.
    static bool filmShows() { return !current()->getNodeByTag("overlays")->visible(); }
    static std::string section()
    {
        auto* film = we().film().current();
        // With no film, or a film without a section, this is an empty string, so a wait that
        // compares names just goes on waiting.
        return film != nullptr && film->section() ? film->section()->name() : std::string();
    }
    /// Whether the film's picture stands inside the section it plays.
    static bool insideSection()
    {
        auto* film = we().film().current();
        // Both ends count as inside. A film without a section counts as outside.
        return film != nullptr && film->section() && film->time() >= film->section()->start() &&
               film->time() <= film->section()->end();
    }
    static std::vector<std::string> optionTags()
    {
        std::vector<std::string> tags;
        for (const auto& button : we().optionButtons()) {
            // An absent button still adds an empty tag, so position i here is position i in
            // optionButtons().
            tags.push_back(button ? button->tag() : "");
        }
        return tags;
    }
    bool waitForOptions()
    {
        // Both are needed: the options are on the screen, and the automatic mode has moved on to
        // waiting for a choice. The 15 s have to cover the section that plays before them.
        return waitFor([] { return we().optionsShown() && we().automaticMode() == Mode::Options; }, 15);
    }
};

// One weather from its opening to its end: the silly option, which leads back to the loop and the
// options, then the sensible one, which ends it. Each stage starts from the state the stage before
// it left.
TEST_F(ExplorerPlay, SpringRainRainsAfterThreeSecondsTheSledIsSillyAndTheBootsStopTheRainAndEndTheWeather)
{
    chooseSeason("season_spring");
    EXPECT_TRUE(has(heard(), "mvo_we_spring"));
    tapNode(weatherButton("weather_rainy"));
    ASSERT_TRUE(waitFor([] { return we().weather() == "weather_rainy"; }, 5)) << "Mippo reacts, then it starts";
    // Taken when the weather is set, not at the tap, as Mippo's reaction lies between the two and
    // is no part of the 3 s.
    const double start = now();
    EXPECT_EQ(section(), "intro");
    ASSERT_TRUE(waitFor([] { return we().rain().on(); }, 4));
    EXPECT_NEAR(now() - start, 3, 0.15) << "the rain begins 3 s into the weather";
    EXPECT_TRUE(filmShows());

    ASSERT_TRUE(waitForOptions()) << "after the opening the options drop in";
    EXPECT_EQ(optionTags(), (std::vector<std::string>{"option_umbrella", "option_rainboots", "option_snowy_sled"}));
    EXPECT_EQ(section(), "loop_50s");
    // The question is said as the options come, within two frames: both come 0.5 s after they are
    // asked for, the options on the game's delays and the question on its sound's own wait.
    run("wait 0.0333333333");
    EXPECT_TRUE(has(heard(), "vo_optionquestion_spring_2opt"));

    // Index 2 is the sled, as the list of tags above has just shown; index 1, tapped later, is the
    // rain boots.
    tapNode(*we().optionButtons()[2]);
    EXPECT_FALSE(current()->touchable()) << "nothing else is taken while the option says its name";
    ASSERT_TRUE(waitFor([] { return section() == "spring_silly_2_con_nubes"; }, 5));
    EXPECT_TRUE(has(heard(), "mvo_option_sled"));
    run("wait 1");
    EXPECT_TRUE(insideSection()) << we().film().current()->time();
    // Noted during the silly section and compared exactly afterwards: the option has to return to
    // the same x, not merely near it.
    const float umbrellaX = centre(*we().optionButtons()[0]).first;
    ASSERT_TRUE(waitForOptions()) << "the silly sled brings the options back";
    EXPECT_EQ(optionTags()[0], "option_umbrella");
    EXPECT_EQ(centre(*we().optionButtons()[0]).first, umbrellaX) << "each option comes back to its place";
    EXPECT_EQ(we().weather(), "weather_rainy");
    EXPECT_EQ(section(), "loop_50s");
    EXPECT_TRUE(we().rain().on());

    tapNode(*we().optionButtons()[1]);
    ASSERT_TRUE(waitFor([] { return section() == "boots"; }, 5));
    EXPECT_TRUE(has(heard(), "mvo_option_rainboots"));
    run("wait 1");
    EXPECT_TRUE(insideSection()) << we().film().current()->time();
    // One second has already been waited since the section began, so its start is now() - 1. Rain
    // that stops 3 s after this line therefore counts as 4 s into the boots.
    const double boots = now() - 1;
    ASSERT_TRUE(waitFor([] { return !we().rain().on(); }, 5));
    EXPECT_NEAR(now() - boots, 4, 0.2) << "the boots stop the rain 4 s in";
    ASSERT_TRUE(waitFor([] { return we().weather().empty(); }, 8)) << "a sensible choice ends the weather";
    EXPECT_FALSE(filmShows()) << "the field and Mippo come back over the film";
    EXPECT_EQ(we().automaticMode(), Mode::Timeout);
    // Twice the 0.1 s that the film outlasts its weather, so the check does not fall into that
    // gap.
    run("wait 0.2");
    EXPECT_EQ(we().film().current(), nullptr) << "the film stops 0.1 s after the weather ends";

    tapNode(*current()->getNodeByTag("common_home"));
    ASSERT_TRUE(waitFor([] { return explorer() == nullptr; }, 3)) << "home goes back to the unit menu";
    // run() belongs to the class, so the count can still be read with no explorer on the screen.
    EXPECT_EQ(WeatherExplorer::run().played, 1);
}

TEST_F(ExplorerPlay, EveryOneOfTheTwentyWeathersIsReachedByTouches)
{
    int reached = 0;
    std::string season;
    for (const auto& weather : kWeathers) {
        // The season starts out empty, so the first row of the table already differs and opens its
        // season. Later rows of the same season tap straight on in the dock that is in.
        if (weather.season != season) {
            season = weather.season;
            chooseSeason(season);
        }
        ASSERT_TRUE(chooseWeather(std::string(weather.weather))) << weather.video;
        EXPECT_EQ(we().film().current()->id(), weather.video);
        ++reached;
    }
    EXPECT_EQ(reached, 20);
}

TEST_F(ExplorerPlay, LeftAloneItInvitesPointsOpensTheSeasonsAndPicksOne)
{
    // The first minute of an untouched first visit: the invitation, "tap here", help, the seasons
    // dock, the seasons blinking in turn, and at 72.2 s a season tapped for the child.
    std::vector<std::string> lines;
    std::vector<double> times;
    ASSERT_TRUE(waitFor(
        [&] {
            // Lines are gathered inside the condition, which runs again and again until a season
            // is set, so none said on the way is missed. heard() has to add one time for each line
            // it returns, since at() pairs the two lists by index.
            for (auto& line : heard(&times)) {
                lines.push_back(line);
            }
            return !we().season().empty();
        },
        80));
    auto at = [&](const std::string& line) {
        const auto found = std::ranges::find(lines, line);
        // A line that was not heard gives -1. With start at 0 or later, the difference is then
        // negative and fails its check.
        return found == lines.end() ? -1.0 : times[static_cast<std::size_t>(found - lines.begin())];
    };
    const double start = at("vo_we_letsexploreweatherseasons");
    // Without this, a missing invitation would make -1 the zero point for the times below.
    ASSERT_GE(start, 0);
    // Each step of the prompts begins on the frame after its time, so the chain gains a frame a step.
    EXPECT_NEAR(at("vo_we_taphere") - start, 4, 0.1);
    EXPECT_NEAR(at("vo_we_letmehelpyou") - start, 34, 0.1);
    EXPECT_NEAR(at("lit04_wexpl_buttons_2_seasonsmenuin") - start, 36, 0.1)
        << "the seasons dock comes in for the child";
    EXPECT_NEAR(at("vo_we_helpmippochoose") - start, 39, 0.25);
    EXPECT_NEAR(at("lit04_wexpl_buttons_3_selectseason") - start, 72.2, 0.25) << "and a season is tapped";
    ASSERT_TRUE(waitFor([] { return we().automaticMode() == Mode::Dock; }, 5))
        << "its weathers come in, and the explorer waits for one";
    ASSERT_TRUE(waitFor([] { return !we().weather().empty(); }, 45)) << "and in the end picks one";
}

TEST_F(ExplorerPlay, ClosingTheSeasonsWithNoneChosenBringsThemBackRatherThanAnEmptyWeatherDock)
{
    tapNode(*current()->getNodeByTag("menu_button"));
    ASSERT_TRUE(waitFor([] { return we().seasonsDock().showed() && current()->getNodeByTag("menu")->touchable(); }, 5));
    tapNode(*current()->getNodeByTag("menu_button"));
    ASSERT_TRUE(waitFor([] { return !we().seasonsDock().showed() && we().automaticMode() == Mode::Timeout; }, 5));
    // The Timeout mode waits 30 s before its next step, so 35 s leaves room for the seasons to
    // come back.
    ASSERT_TRUE(waitFor([] { return we().seasonsDock().showed(); }, 35));
    EXPECT_FALSE(we().weatherDock().showed()) << "never a weather dock with no season's weathers in it";

    run("key back");
    ASSERT_TRUE(waitFor([] { return explorer() == nullptr; }, 3)) << "the Back key is the home button";
    EXPECT_EQ(WeatherExplorer::run().played, 1);
}

}  // namespace

namespace {

/// The explorer over its content linked file by file, so that a test may take a page away.
class ExplorerPages : public ExplorerPlay {
protected:
    // SetUp() of the base calls this override, so the rest of the opening stays the same.
    void placeContent() override { linkWithout(2, "/"); }  // every file: no name holds a slash
    /// The atlases of a season's field.
    static std::vector<base::Ref<velbric::assets::TextureAtlas>> field(const std::string& season)
    {
        const velbric::core::SceneData& data = *we().sceneData();
        // These ids carry the bare name, such as summer, while the buttons and season() say
        // season_summer.
        return {data.getAtlasById(season + "_idle_sprite_fondo"),
                data.getAtlasById(season + "_idle_sprite_personajes")};
    }
};

TEST_F(ExplorerPages, ASeasonsFieldIsReadAsItIsChosenAndGoesOnceTheNextHasSlidIn)
{
    for (const std::string season : {"spring", "summer", "fall", "winter"}) {
        for (const auto& atlas : field(season)) {
            EXPECT_FALSE(atlas->loaded()) << atlas->id() << ": the first page is white";
        }
    }
    // The steps of chooseSeason() are done by hand, because the pages must be moved between the
    // tap and the field's slide-in.
    ASSERT_TRUE(waitFor([] { return current()->getNodeByTag("menu")->touchable(); }, 5));
    tapNode(*current()->getNodeByTag("menu_button"));
    ASSERT_TRUE(waitFor([] { return we().seasonsDock().showed() && we().seasonsDock().touchable(); }, 5));
    tapNode(seasonButton("season_summer"));
    // Read on workers from the tap, while Mippo reacts and the dock slides out: once read, its
    // pages may leave the storage before the field slides in.
    for (int i = 0; i < 2500 && !std::ranges::all_of(field("summer"), [](const auto& a) { return a->read(); }); ++i) {
        // This sleeps in real time and steps no frame, so the field cannot slide in before its
        // pages are moved. 2500 rounds of 2 ms end the loop after roughly 5 s if the reading does
        // not finish.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Pairs of the page's own name and its name while away, kept so that each file can be put back
    // below.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved;
    for (const auto& atlas : field("summer")) {
        for (const auto& page : atlas->pages()) {
            moved.emplace_back(page->file(), std::filesystem::path(page->file()).concat(".away"));
            std::filesystem::rename(moved.back().first, moved.back().second);
        }
    }
    ASSERT_TRUE(waitFor([] { return we().season() == "season_summer" && we().weatherDock().showed(); }, 10));
    // The files are away by now, so a loaded atlas must have come from what the workers had
    // already read.
    for (const auto& atlas : field("summer")) {
        EXPECT_TRUE(atlas->loaded()) << atlas->id();
    }
    for (const auto& [file, away] : moved) {
        std::filesystem::rename(away, file);
    }
    shot("weatherexplorer_summer");

    chooseSeason("season_winter");
    // The summer atlases go once winter has slid in, a little after the weathers show; the half
    // second leaves time for it.
    run("wait 0.5");
    for (const auto& atlas : field("summer")) {
        EXPECT_FALSE(atlas->loaded()) << atlas->id() << " stays after its field slid out";
    }
    for (const auto& atlas : field("winter")) {
        EXPECT_TRUE(atlas->loaded()) << atlas->id();
    }
    shot("weatherexplorer_winter");
}

}  // namespace
