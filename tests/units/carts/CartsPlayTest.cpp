/*
 * Plays unit 9's toy factory from the menu through simulated touches: a level of sliding carts
 * under machines, the tally, then the workshop where toys are put together. start opens the game,
 * pick chooses a level, playToTally catches solids and buildToys drags them to the tables. The
 * tests follow progress by the game's phase and by play(), tally() and payoff(), which are null
 * until that part exists. A second fixture runs the same play while files are cut short, put back
 * and removed, to pin when they are read. Each call of heard() is taken to empty the record of
 * sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit9/game/Game.h"
#include "units/unit9/game/TheGame.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Font.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit9::game::Characteres;
using units::unit9::game::Game;
using units::unit9::game::TheGame;

/// Unit 9's toy factory played by touches on the simulated device, from the unit's menu, on the
/// unit's built content: a player who slides the train so that the cart of each wanted solid
/// stands under the machine that drops it.
class CartsPlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        // A virtual call, made here and not in a constructor so that the fixture derived below can
        // supply its content another way.
        placeContent();
    }
    /// Puts the unit's built content in the storage: linked as one folder.
    virtual void placeContent() { ASSERT_TRUE(link(9)); }
    void start(const std::string& language = "en")
    {
        // Kept out of SetUp so that a test can start the program again in another language. The
        // fixed seed makes the random choices repeat.
        startProgram({.seed = 9, .language = language, .drawFrames = false});
        run("open 9");
        ASSERT_TRUE(openFromMenu<Game>("game")) << "the menu's game button opens the toy factory";
    }
    static Game& game() { return dynamic_cast<Game&>(*current()); }
    // Null both outside the game's scene and while no level runs, so the waits use it to tell that
    // a level has opened or gone. game() throws std::bad_cast in another scene.
    static TheGame* play() { return dynamic_cast<Game*>(current()) ? game().play() : nullptr; }

    void pick(int level)
    {
        // The buttons sleep for a while after the scene opens or a level ends; the tap has to wait
        // for them.
        ASSERT_TRUE(waitFor([&] { return game().flow().ready(); }, 20)) << "the level buttons wake";
        tapNode(*current()->getNodeByTag("btn_" + std::to_string(level)));
        ASSERT_TRUE(waitFor([&] { return play() != nullptr; }, 30)) << "level " << level << " loads";
    }

    /// Slides the train, by a finger on its first cart, so that cart `cart` (0 first) stands
    /// under `x`.
    void steer(int cart, float x)
    {
        auto& train = play()->train();
        const int n = train.getNumWagons();
        const float from = train.x() + Characteres::offset(0, n);
        // A cart stands at train.x() plus its offset. The finger holds the first cart but moves by
        // what the wanted cart lacks: with the train at 100, offsets 0 and 120 and x 400, cart 1
        // stands at 220, so the finger goes from 100 to 280.
        const float to = from + (x - Characteres::offset(cart, n) - train.x());
        stroke(from, 650, to, 650, 3, 1.0 / 30);
    }

    /// Drags the wanted solids from their wagons to the tables until every toy is built.
    bool buildToys(double seconds)
    {
        const double end = now() + seconds;
        while (now() < end) {
            TheGame* p = play();
            if (p == nullptr || p->payoff() == nullptr || p->payoff()->ended()) {
                // True only when a workshop is there and has ended; false when the level or the
                // workshop is gone, or when the time runs out below.
                return p != nullptr && p->payoff() != nullptr;
            }
            auto& w = *p->payoff();
            if (w.playing()) {
                for (int i = 0; i < w.tablesInUse(); ++i) {
                    // An empty name means that the table wants nothing now. One drag is made per
                    // pass, as what a table wants changes once its solid lands; the first table is
                    // served until it wants nothing, then the next.
                    const std::string shape = w.wanted(i);
                    if (shape.empty()) {
                        continue;
                    }
                    const auto [fx, fy] = centre(*w.wagons().getNodeByTag(shape));
                    const auto [tx, ty] = centre(w.sensor(i));
                    stroke(fx, fy, tx, ty, 4, 0.05);
                    run("wait 0.3");
                    break;
                }
            }
            run("wait 0.1");
        }
        return false;
    }

    /// Plays the level until its tally, serving every wanted solid until the score reaches `most`,
    /// then keeping the first cart under a machine that drops nothing wanted; returns whether it
    /// got there.
    bool playToTally(double seconds, int most = 1000)
    {
        // Besides playing a whole level this serves as a single step: with 0.1 or 0.2 s it makes a
        // pass or two and returns false, and the tests call it so inside waitFor to play on until
        // some state is reached.
        const double end = now() + seconds;
        while (now() < end) {
            TheGame* p = play();
            if (p == nullptr) {
                return false;
            }
            if (p->tally() != nullptr) {
                return true;
            }
            // Enough is caught: the first cart goes under a machine whose shape no cart wants.
            // That keeps the score still with one cart; when each machine drops a wanted shape the
            // loop finds none and the train stays.
            if (p->phase() == TheGame::Phase::Dropping && p->score() >= most) {
                const auto& selected = p->levels().getPieces().selected;
                for (int m = 0; m < 3; ++m) {
                    if (std::ranges::find(selected, p->machine(m).shape()) == selected.end()) {
                        const float x = Characteres::kMachines[m];
                        // Five units of slack, or a stroke would be made every 0.1 s for a cart
                        // that already stands right.
                        if (std::abs(p->train().x() + Characteres::offset(0, p->train().getNumWagons()) - x) > 5) {
                            steer(0, x);
                        }
                        break;
                    }
                }
            } else if (p->phase() == TheGame::Phase::Dropping) {
                const auto& selected = p->levels().getPieces().selected;
                // The wanted solid that falls first: one already let go, else one lit.
                for (const bool falling : {true, false}) {
                    bool served = false;
                    // A machine counts when its shape is wanted, it is busy and its piece exists.
                    // The first match ends the search even if the cart already stands there, so a
                    // lit machine cannot pull the train from under a solid in the air.
                    for (int m = 0; m < 3 && !served; ++m) {
                        auto& machine = p->machine(m);
                        const auto it = std::ranges::find(selected, machine.shape());
                        if (it == selected.end() || !machine.busy() || machine.falling() != falling ||
                            machine.piece() == nullptr) {
                            continue;
                        }
                        // The carts follow the order of the selected shapes: a shape at position 1
                        // belongs in cart 1.
                        const int cart = static_cast<int>(it - selected.begin());
                        const float x = Characteres::kMachines[m];
                        if (std::abs(p->train().x() + Characteres::offset(cart, p->train().getNumWagons()) - x) > 5) {
                            steer(cart, x);
                        }
                        served = true;
                    }
                    if (served) {
                        break;
                    }
                }
            }
            run("wait 0.1");
        }
        return false;
    }
};

TEST_F(CartsPlay, LevelOneRunsTheTutorialOnceThenEveryCatchCountsOnTheTallyInBothLanguages)
{
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        // Memory is cleared for each language, because otherwise the second run would open without
        // the tutorial.
        units::shared::RunMemory::resetAll();
        start(language);
        pick(1);
        ASSERT_TRUE(play()->tutorial()) << "the run's first level opens with the tutorial";
        EXPECT_FALSE(play()->train().node().touchable()) << "in the tutorial only the hand moves the train";
        ASSERT_TRUE(waitFor([&] { return !play()->tutorial(); }, 60)) << "the tutorial ends by itself";
        EXPECT_EQ(play()->score(), 0) << "the tutorial's catches score nothing";
        auto heard = this->heard();
        for (const char* line : {"vo_tf6_movethecart", "vo_tf6_watchout", "sxf_catch", "sfx_messy", "vo_tf6_letsbegin",
                                 "vo_tf7_ifyouneedhelp"}) {
            EXPECT_TRUE(has(heard, line)) << line;
        }
        ASSERT_TRUE(waitFor([&] { return play()->phase() == TheGame::Phase::Dropping; }, 60));
        shot(std::string("drops_") + language);
        ASSERT_TRUE(playToTally(400)) << "level 1 reaches its tally";
        run("wait 2");
        shot(std::string("tally_") + language);
        EXPECT_EQ(play()->score(), 9) << "every wanted solid caught";
        EXPECT_EQ(play()->breaks(), 1) << "one break, before the third round";
        EXPECT_FALSE(play()->okkiCrossed()) << "level 1 never shows Okki";
        ASSERT_TRUE(waitFor([&] { return play()->payoff() != nullptr; }, 15)) << "nine catches open the workshop";
        heard = this->heard();
        EXPECT_TRUE(has(heard, "vo_tf17_yaythisishowmany"));
        EXPECT_TRUE(has(heard, "vo_ft_score_09"));
        // This belongs to the running level, so it may be used only until the curtain takes the
        // level away.
        auto& workshop = *play()->payoff();
        EXPECT_TRUE(workshop.demonstrating()) << "the run's first workshop opens with the demonstration";
        ASSERT_EQ(workshop.tablesInUse(), 2) << "two toys";
        EXPECT_NE(workshop.toyOf(0), workshop.toyOf(1)) << "two different toys";
        // Toys are numbered from 0 and tables from 1.
        EXPECT_EQ(workshop.tableOf(0), 1);
        EXPECT_FALSE(workshop.clockRuns()) << "no clock on level 1";
        EXPECT_FALSE(workshop.tableButton(1)->visible() || workshop.tableButton(2)->visible())
            << "both tables at work, neither covered";
        ASSERT_TRUE(waitFor([&] { return workshop.playing(); }, 40));
        shot(std::string("workshop_") + language);
        ASSERT_TRUE(buildToys(200));
        EXPECT_EQ(play()->payoff()->finishedToys(), 2);
        shot(std::string("toys_") + language);
        ASSERT_TRUE(waitFor([&] { return play() == nullptr && game().flow().selecting(); }, 15))
            << "the curtain and the selection come back";
        heard = this->heard();
        EXPECT_TRUE(has(heard, "vo_tf20_givedrakkocaterpillar"));
        EXPECT_TRUE(has(heard, "vo_tf1_wanttohelp")) << "the invitation again";
        // Picked in the same run, with the memory kept, so the tutorial must not come again. The
        // program is then stopped to let the next language start.
        pick(1);
        EXPECT_FALSE(play()->tutorial()) << "no tutorial at the next start";
        stopProgram();
    }
}

TEST_F(CartsPlay, LevelsTwoAndThreeReachTheirMostWithTheirCartsAndBreaksSayDifferentLines)
{
    start();
    std::vector<std::string> breakLines;
    int payoffs = 0;
    int crossings = 0;
    // Each level is played twice in one run. The four breaks have to say different lines across
    // levels, and the first two workshops are left alone while the last two are built.
    for (const int level : {2, 3, 2, 3}) {
        SCOPED_TRACE(level);
        pick(level);
        if (play()->tutorial()) {
            tapNode(*play()->overlay().skip_top_left());
            ASSERT_TRUE(waitFor([&] { return !play()->tutorial(); }, 30));
        }
        heard();
        ASSERT_TRUE(playToTally(500));
        EXPECT_EQ(play()->train().getNumWagons(), level);
        EXPECT_EQ(play()->score(), level == 2 ? 13 : 15);
        // Okki's crossing is left to chance, so the four plays are added up and not checked one by
        // one.
        crossings += play()->okkiCrossed() ? 1 : 0;
        for (const auto& id : heard()) {
            if (id.starts_with("vo_tf12_")) {
                breakLines.push_back(id);
            }
        }
        // The wait also ends when the level is gone, so that the check after it reports this and
        // nothing reads a null level.
        ASSERT_TRUE(waitFor(
            [&] { return play() == nullptr || (play()->payoff() != nullptr && play()->payoff()->playing()); }, 40));
        ASSERT_NE(play(), nullptr);
        auto& workshop = *play()->payoff();
        EXPECT_EQ(workshop.tablesInUse(), 2);
        EXPECT_TRUE(workshop.clockRuns());
        EXPECT_NEAR(workshop.secondsLeft(), 15, 1.5) << "two toys: 15 s";
        ++payoffs;
        if (payoffs <= 2) {
            // Untouched, on each level's first workshop: the tick starts with a quarter of the 15 s
            // left, the alarm as they run out, with both toys unfinished, and the workshop ends once.
            heard();
            // Taken from the clock as it stands, so a late poll does not shift the moments: the
            // tick is due 15 x 0.25 = 3.75 s before the end, the alarm at the end.
            const double endsAt = now() + workshop.secondsLeft();
            ASSERT_TRUE(waitFor([&] { return workshop.ended(); }, 20));
            EXPECT_EQ(workshop.finishedToys(), 0);
            std::vector<double> times;
            const auto rang = heard(&times);
            // The lists of sounds and times run in step, so a sound's position gives its start. A
            // missing sound gives -1, which fails the checks below.
            const auto at = [&](std::string_view id) {
                const auto it = std::ranges::find(rang, id);
                return it == rang.end() ? -1.0 : times.at(static_cast<std::size_t>(it - rang.begin()));
            };
            EXPECT_NEAR(at("sxf_timertick"), endsAt - 15 * 0.25, 0.05) << "the tick in the last quarter";
            EXPECT_NEAR(at("alarm_clock"), endsAt, 0.05) << "the alarm as the time runs out";
            EXPECT_EQ(std::ranges::count(rang, "sxf_timertick"), 1) << "the tick loops, never restarted";
            run("tap @common_help");  // Help after the time is up does nothing more.
            EXPECT_FALSE(workshop.playing());
            ASSERT_TRUE(waitFor([&] { return play() == nullptr && game().flow().selecting(); }, 15));
            // Long enough for a second invitation to be heard if the end were handled twice.
            run("wait 3");
            int invitations = 0;
            for (const auto& id : heard()) {
                invitations += id == "vo_tf1_wanttohelp" ? 1 : 0;
            }
            EXPECT_EQ(invitations, 1) << "the workshop ends once: one selection comes back";
        } else {
            EXPECT_TRUE(buildToys(30));
        }
        ASSERT_TRUE(waitFor([&] { return play() == nullptr && game().flow().selecting(); }, 15));
    }
    EXPECT_GE(crossings, 1) << "Okki crosses now and then on levels 2 and 3";
    ASSERT_EQ(breakLines.size(), 4U);
    // unique only finds equal neighbours, so the lines are sorted first.
    std::sort(breakLines.begin(), breakLines.end());
    EXPECT_EQ(std::unique(breakLines.begin(), breakLines.end()), breakLines.end()) << "four breaks, four lines";
}

TEST_F(CartsPlay, FiveCatchesBuildOneToyWithTheOtherTableCovered)
{
    start();
    pick(1);
    tapNode(*play()->overlay().skip_top_left());
    ASSERT_TRUE(waitFor([&] { return !play()->tutorial(); }, 30));
    ASSERT_TRUE(playToTally(400, 5));
    EXPECT_EQ(play()->score(), 5);
    ASSERT_TRUE(waitFor([&] { return play()->payoff() != nullptr; }, 15)) << "five catches open the workshop";
    EXPECT_TRUE(has(heard(), "vo_ft_score_05"));
    auto& workshop = *play()->payoff();
    ASSERT_EQ(workshop.tablesInUse(), 1) << "one toy";
    EXPECT_FALSE(workshop.clockRuns());
    const int used = workshop.tableOf(0);
    // The tables are 1 and 2, so 3 less the one gives the other.
    const int other = 3 - used;
    // Covered from the demonstration on, through play, until the workshop ends.
    for (const bool demonstration : {true, false}) {
        SCOPED_TRACE(demonstration ? "demonstration" : "play");
        if (!demonstration) {
            ASSERT_TRUE(waitFor([&] { return workshop.playing(); }, 40));
            shot("workshop_one_toy");
        }
        EXPECT_TRUE(workshop.tableButton(other)->visible()) << "the table without a toy is covered";
        EXPECT_FALSE(workshop.tableButton(used)->visible());
        EXPECT_FALSE(workshop.tableButton(other)->touchable());
    }
    ASSERT_TRUE(buildToys(100));
    EXPECT_EQ(play()->payoff()->finishedToys(), 1);
    ASSERT_TRUE(waitFor([&] { return play() == nullptr && game().flow().selecting(); }, 15));
}

TEST_F(CartsPlay, TheSelectionPromptsOnItsLadderAndADoubleTapStartsOneLevel)
{
    start();
    ASSERT_TRUE(waitFor([&] { return game().flow().ready(); }, 20));
    heard();
    std::vector<double> times;
    run("wait 50");
    const auto lines = heard(&times);
    std::vector<std::pair<std::string, double>> prompts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with("vo_tf2_")) {
            prompts.emplace_back(lines[i], times[i]);
        }
    }
    ASSERT_GE(prompts.size(), 3U);
    EXPECT_EQ(prompts[0].first, "vo_tf2_chooselevel1");
    EXPECT_EQ(prompts[1].first, "vo_tf2_mippodrakkowaiting");
    EXPECT_EQ(prompts[2].first, "vo_tf2_chooselevel1");
    const auto& d = game().data();
    // times holds starts, so each gap is the earlier line's duration plus the silence after it: 10
    // s after the first, 7 s after the second. A first line of 2 s puts the second prompt 12 s
    // after the first.
    EXPECT_NEAR(prompts[1].second - prompts[0].second, d.audio_vo_tf2_chooselevel1()->duration() + 10, 0.2);
    EXPECT_NEAR(prompts[2].second - prompts[1].second, d.audio_vo_tf2_mippodrakkowaiting()->duration() + 7, 0.2);
    auto button = current()->getNodeByTag("btn_2");
    tapNode(*button);
    // The second tap follows while the first pick is under way and must not pick again.
    tapNode(*button);
    ASSERT_TRUE(waitFor([&] { return play() != nullptr; }, 30));
    int levelLines = 0;
    for (const auto& id : heard()) {
        levelLines += id == "vo_tf3_level2" ? 1 : 0;
    }
    EXPECT_EQ(levelLines, 1) << "a double tap picks once";
    EXPECT_EQ(play()->level(), 2);
    run("wait 30");
    EXPECT_FALSE(has(heard(), "vo_tf2_chooselevel1")) << "no prompt after the pick";
}

TEST_F(CartsPlay, TheMachinesStartOnceAfterTheOpeningLineAndTheirSlideAndAGroupDroppingTogetherWaitsForAllThree)
{
    start();
    // A first visit uses up the tutorial. The level is then picked again with the record of sounds
    // cleared, so the counts below cover one plain start.
    pick(3);
    tapNode(*play()->overlay().skip_top_left());
    ASSERT_TRUE(waitFor([&] { return !play()->tutorial() && play()->phase() == TheGame::Phase::Arriving; }, 30));
    run("key back");
    ASSERT_TRUE(waitFor([&] { return game().flow().selecting(); }, 10));
    heard();
    pick(3);
    ASSERT_FALSE(play()->tutorial());
    // The opening line and the slide both end before the round's line; the machines start once.
    ASSERT_TRUE(waitFor([&] { return play()->phase() == TheGame::Phase::Dropping; }, 40));
    EXPECT_EQ(play()->root().getNodeById("container")->x(), 0) << "the machines stand when they start";
    run("wait 1");  // Less than a drop's lights.
    // Counted a second after the drops began, so a second start by either the line's end or the
    // slide's end would show.
    EXPECT_EQ(play()->machineStarts(), 1) << "one machine at a time in round 1, started once";
    int roundLines = 0;
    int names = 0;
    for (const auto& id : heard()) {
        roundLines += id == "mvo_tf8_onlycatch" ? 1 : 0;
        names += id.starts_with("mvo_tf8_") && id != "mvo_tf8_onlycatch" ? 1 : 0;
    }
    EXPECT_EQ(roundLines, 1);
    EXPECT_EQ(names, 3) << "the three carts' solids are named before a machine starts";
    // Round 2 drops all at once: its first group leaves after its third drop, not its second.
    ASSERT_TRUE(waitFor(
        [&] {
            // Round 2 is reached by playing: each poll that finds another state lets playToTally
            // run for 0.2 s.
            if (play()->round() == 2 && play()->phase() == TheGame::Phase::Dropping) {
                return true;
            }
            playToTally(0.2);
            return false;
        },
        300));
    const int before = play()->reports();
    ASSERT_TRUE(waitFor(
        [&] {
            // The group is over when the phase changes; the reports added in between tell how many
            // drops it waited for.
            if (play()->phase() != TheGame::Phase::Dropping) {
                return true;
            }
            playToTally(0.1);
            return false;
        },
        60));
    EXPECT_EQ(play()->reports() - before, 3) << "all three machines' drops";
}

TEST_F(CartsPlay, IdleAndHelpLinesNameOneCartOrSeveral)
{
    start();
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        pick(level);
        if (play()->tutorial()) {
            tapNode(*play()->overlay().skip_top_left());
        }
        ASSERT_TRUE(waitFor([&] { return !play()->tutorial() && play()->phase() == TheGame::Phase::Dropping; }, 60));
        // The tutorial says vo_tf6_movethecart too, so its lines must be out of the record before
        // the idle line is looked for.
        heard();
        run("wait 9");  // Untouched: the idle line comes 7 s after the names.
        tapNode(*play()->overlay().help());
        run("wait 5");
        const auto lines = heard();
        // One cart on level 1, two on level 2: each line has a form for one and a form for
        // several, and the idle line must not use the wrong one.
        const bool one = level == 1;
        EXPECT_TRUE(has(lines, one ? "vo_tf6_movethecart" : "vo_tf6_movethecarts"));
        EXPECT_FALSE(has(lines, one ? "vo_tf6_movethecarts" : "vo_tf6_movethecart"));
        EXPECT_TRUE(has(lines, one ? "vo_tf14_movethecarttocatch" : "vo_tf14_movethecartstocatch"));
        run("key back");
        ASSERT_TRUE(waitFor([&] { return game().flow().selecting(); }, 10));
    }
}

TEST_F(CartsPlay, BackFromEveryStateFadesTheCurtainAndLeavingLeavesObjectsTexturesAndFilesLevel)
{
    start();
    // Home from the unit menu's first visit sets what the menu keeps.
    const auto home = [&] {
        // A failed ASSERT in a lambda leaves the lambda alone; the test goes on after it.
        ASSERT_TRUE(waitFor([&] { return game().flow().ready(); }, 20));
        tapNode(*current()->getNodeByTag("common_home"));
        ASSERT_TRUE(waitFor([&] { return dynamic_cast<Game*>(current()) == nullptr && current()->touchable(); }, 20))
            << "home leads to the unit menu";
    };
    const auto enter = [&] { ASSERT_TRUE(openFromMenu<Game>("game")); };
    // One visit is played and left before the figures are taken, so what is kept after the first
    // visit is already in them.
    pick(1);
    tapNode(*play()->overlay().skip_top_left());
    ASSERT_TRUE(waitFor([&] { return !play()->tutorial() && play()->phase() == TheGame::Phase::Arriving; }, 30));
    run("key back");
    ASSERT_TRUE(waitFor([&] { return game().flow().selecting(); }, 10));
    home();
    const auto first = units_testing::settledStats(*driver);
    enter();
    const struct {
        const char* name;
        TheGame::Phase phase;
    } states[] = {{"arrival", TheGame::Phase::Arriving},
                  {"naming", TheGame::Phase::Prompt},
                  {"drops", TheGame::Phase::Dropping},
                  {"break", TheGame::Phase::Break},
                  {"workshop", TheGame::Phase::Payoff}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        pick(1);
        ASSERT_TRUE(waitFor(
            [&] {
                // Each state is reached from a fresh pick. Until then playToTally goes on
                // catching, which the last state needs: the catches are what opens the workshop.
                if (play()->phase() == s.phase) {
                    // The workshop shows back once its demonstration is over.
                    return play()->payoff() == nullptr || play()->payoff()->playing();
                }
                playToTally(0.2);
                return false;
            },
            300));
        shot(std::string("state_") + s.name);
        const double at = now();
        run("key back");
        ASSERT_TRUE(waitFor([&] { return game().flow().selecting(); }, 5));
        EXPECT_NEAR(now() - at, Game::kCurtain, 0.25) << "the curtain takes 1 s in";
    }
    home();
    const auto stats = units_testing::settledStats(*driver);
    EXPECT_EQ(stats["objects"], first["objects"]);
    EXPECT_EQ(stats["texture_bytes"], first["texture_bytes"]);
    // The menu plays one of its idle films each time it comes back: the count of files is what holds.
    EXPECT_EQ(stats["open_files"], first["open_files"]) << stats["open_file_names"].dump();
}

}  // namespace

namespace {

namespace fs = std::filesystem;

/// The toy factory over its content linked file by file, with the tally's pages cut short until
/// the level ends: nothing that reads them during the play gets them whole. Once the level has
/// ended and they were read, they leave the storage with the workshop's sounds: nothing may read
/// them late.
class CartsPages : public CartsPlay {
protected:
    void placeContent() override
    {
        linkWithout(9, "/");  // every file: no name holds a slash
        const char* const kSounds[] = {"sfx_dink",  "sxf_timertick", "alarm_clock",
                                       "vo_tf_19_", "vo_tf20_",      "vo_tf3_tapthisbut",
                                       "mvo_tf25_", "vo_tf17_",      "sfx_mippothememusic"};
        for (const auto& entry : fs::directory_iterator(storage / "unit9/data/game")) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("game_tally") && name.ends_with(".pag")) {
                // The tally's pages are cut at once and the path of the whole file is kept, so a
                // read during the play meets a short page and shows up as an error.
                later.emplace_back(entry.path(), cutShort(entry.path()));
            } else if (std::ranges::any_of(kSounds, [&](const char* prefix) { return name.starts_with(prefix); })) {
                // The sounds stay whole for now; just the target of the link is noted, so that
                // they can be linked again after takeAway.
                later.emplace_back(entry.path(), fs::read_symlink(entry.path()));
            }
        }
    }
    /// Links the files back whole.
    void restore()
    {
        for (const auto& [file, built] : later) {
            linkWhole(file, built);
        }
    }
    /// Takes the files out of the storage.
    void takeAway()
    {
        for (const auto& [file, built] : later) {
            // The entries are links, so this removes the link and leaves the built file.
            fs::remove(file);
        }
    }
    /// Sounds of the tally and the workshop.
    static std::vector<base::Ref<velbric::assets::Audio>> sounds()
    {
        auto& d = game().data();
        return {d.audio_vo_tf17_yaythisishowmany(),      d.audio_sfx_dink(),       d.audio_vo_tf_19_1a(),
                d.audio_vo_tf20_givedrakkocaterpillar(), d.audio_mvo_tf25_robot(), d.audio_alarm_clock()};
    }
    std::vector<std::pair<fs::path, fs::path>> later;  ///< The files read late, and their built files.
};

TEST_F(CartsPages, TheTallysPicturesAndTheWorkshopsSoundsAreReadAsTheLevelEndsAndTheTallyGoesWithIt)
{
    // Guards the test itself: with no file matched, nothing would be cut or removed and the checks
    // would prove nothing.
    ASSERT_GT(later.size(), 20U);
    start();
    std::vector<std::string> errors;
    base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
    pick(1);
    tapNode(*play()->overlay().skip_top_left());
    ASSERT_TRUE(waitFor([&] { return !play()->tutorial() && play()->phase() == TheGame::Phase::Dropping; }, 60));
    auto& d = game().data();
    EXPECT_FALSE(d.atlas_tallyboard()->loaded()) << "the play draws no tally";
    for (const auto& sound : sounds()) {
        EXPECT_FALSE(sound->decodedAside()) << sound->id() << " is not decoded while the carts roll";
    }
    // The last machines leave: the level ends as they are out of sight.
    ASSERT_TRUE(waitFor(
        [&] {
            const TheGame& p = *play();
            // Leaving alone does not tell the level's end, so round and group are also compared
            // with the last ones.
            if (p.phase() == TheGame::Phase::Leaving && p.round() == p.levels().getRounds() &&
                p.group() == p.levels().getSubRounds(p.round())) {
                return true;
            }
            playToTally(0.1);
            return false;
        },
        400));
    // Nothing has read a short page so far. The files are made whole right here, after the play
    // and before the curtain, because the reading ahead starts then.
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    restore();
    ASSERT_TRUE(waitFor([&] { return play()->phase() == TheGame::Phase::Curtain; }, 5));
    // The curtain lasts 4 s: read on workers in that time, the files may go before the tally.
    for (int i = 0; i < 2500 && !(d.atlas_tallyboard()->read() && d.font_tally()->atlas()->read()); ++i) {
        // The workers run in real time while the device's clock stands still here, hence real
        // sleeps, at most 2500 x 2 ms = 5 s. Running out is not a failure by itself; the checks
        // after the tally tell.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(waitFor([&] { return play()->tally() != nullptr; }, 10));
    EXPECT_TRUE(d.atlas_tallyboard()->loaded());
    for (const auto& sound : sounds()) {
        // A sound the tally has already begun may count as playing and no longer as decoded aside,
        // so either will do.
        EXPECT_TRUE(sound->decodedAside() || sound->playing()) << sound->id() << " is decoded as the tally shows";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // what the workers were given is decoded
    // From here on a late read finds no file and leaves an error, which the last check catches.
    takeAway();
    run("wait 2");
    shot("carts_tally_read_ahead");
    ASSERT_TRUE(waitFor([&] { return play()->payoff() != nullptr; }, 15)) << "nine catches open the workshop";
    EXPECT_FALSE(d.atlas_tallyboard()->loaded()) << "the tally's pictures went with it";
    ASSERT_TRUE(waitFor([&] { return play()->payoff()->playing(); }, 40)) << "the demonstration plays through";
    const auto heard = this->heard();
    for (const char* line :
         {"vo_tf17_yaythisishowmany", "vo_ft_score_09", "sfx_dink", "vo_tf_19_1a", "vo_tf20_givedrakkocaterpillar"}) {
        EXPECT_TRUE(has(heard, line)) << line;
    }
    restore();
    // The hook writes into a local vector, so it is taken off before that vector ends.
    base::log::setErrorHook(nullptr);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}

}  // namespace
