#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/shared/game/RunRecord.h"
#include "units/support/DriveStage.h"
#include "units/unit11/game/Game.h"
#include "units/unit11/game/RoundsData.h"
#include "units/unit11/game/Streak.h"
#include "units/unit11/game/Track.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/core/NodeGroup.h"

namespace {

using units::unit11::game::Game;
using units::unit11::game::RoundsData;
using units::unit11::game::Track;
using velbric::core::Node;
using velbric::core::NodeGroup;

TEST(JumpRounds, EachLevelsGroupsAddUpAsTheTableSaysAndNothingLiesOutsideIt)
{
    const std::vector<std::vector<int>> sums{
        {2, 4, 3, 4, 5, 5, 2, 3}, {6, 5, 7, 8, 6, 9, 10, 7}, {6, 10, 9, 8, 7, 8, 10, 9}};
    for (unsigned level = 1; level <= 3; ++level) {
        for (unsigned round = 1; round <= 8; ++round) {
            const auto group = RoundsData::fillData(level, round);
            EXPECT_EQ(RoundsData::sum(group), sums[level - 1][round - 1]) << level << "." << round;
            EXPECT_TRUE(!group.empty() && group.size() <= 3) << level << "." << round;
            const int sum = RoundsData::sum(group);
            EXPECT_TRUE(level == 1 ? sum >= 2 && sum <= 5 : sum >= 5 && sum <= 10) << "within the level's buttons";
        }
    }
    EXPECT_EQ(RoundsData::fillData(2, 2), (std::vector<int>{3, 2})) << "first stack first";
    for (auto [level, round] : {std::pair{1U, 9U}, {3U, 0U}, {0U, 1U}, {4U, 1U}}) {
        EXPECT_TRUE(RoundsData::fillData(level, round).empty()) << level << "." << round;
    }
}

/// Unit 11's jump game played by touches on the simulated device, on the unit's built content,
/// from its menu button.
class JumpPlay : public units_testing::DriveStage, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        if (filmsLost()) {
            linkWithout(11, "/");  // every file, then without the game's films
            for (const auto& entry : std::filesystem::directory_iterator(storage / "unit11" / "data" / "game")) {
                if (entry.path().extension() == ".mp4") {
                    std::filesystem::remove(entry.path());
                }
            }
        } else {
            ASSERT_TRUE(link(11));
        }
        startProgram({.seed = 5, .language = language(), .drawFrames = false});
        run("open 11");
        run("wait 3");
        const auto button = current()->getNodeByTag("game");
        ASSERT_TRUE(button && button->touchable()) << "the menu's game button is lit";
        run("tap @game");
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Game*>(current()) != nullptr; }, 10))
            << "the game button opens the jump game";
    }
    [[nodiscard]] virtual std::string language() const { return "en"; }
    /// Whether the unit has lost its films.
    [[nodiscard]] virtual bool filmsLost() const { return false; }
    static Game& game() { return dynamic_cast<Game&>(*current()); }
    static Track& track() { return game().track(); }
    /// The tutorials of this run are over: the next level starts without one.
    static void tutorialsSeen() { units::shared::game::RunRecord::of(11, "jump").counter = 2; }
    void pickLevel(int level)
    {
        ASSERT_TRUE(waitFor([] { return game().flow().ready() && current()->touchable(); }, 15));
        tapNode(*current()->getNodeByTag("button" + std::to_string(level)));
        ASSERT_TRUE(waitFor([] { return game().playing(); }, 20)) << "the level loads and starts";
    }
    static Node& button(int numeral)
    {
        return dynamic_cast<NodeGroup&>(track().buttons().getNodeAt(numeral - 1)).getNodeAt(1);
    }
    /// Waits for the buttons to open on the next group and taps `numeral` (its sum when 0).
    void answer(int numeral = 0)
    {
        ASSERT_TRUE(waitFor([] { return game().playing() && track().open(); }, 20)) << "the buttons open";
        tapNode(button(numeral == 0 ? RoundsData::sum(track().dataRound()) : numeral));
        ASSERT_FALSE(track().open()) << "one answer a group";
    }
    /// Waits for the current group's judgement.
    bool judged(unsigned round)
    {
        return waitFor([round] { return !game().playing() || track().round() > round || track().paused(); }, 20);
    }
};

class JumpLanguages : public JumpPlay {
protected:
    [[nodiscard]] std::string language() const override { return GetParam(); }
};

TEST_P(JumpLanguages, LevelOneJumpsItsEightGroupsAndThePayoffGivesAToyAndItsFilm)
{
    tutorialsSeen();
    pickLevel(1);
    ASSERT_EQ(game().tutorial(), Game::TUTORIAL_NONE);
    EXPECT_EQ(track().buttons().nodeCount(), 5) << "five big buttons in level 1";
    const std::vector<int> sums{2, 4, 3, 4, 5, 5, 2, 3};
    double lastJudgement = 0;
    for (unsigned round = 1; round <= 8; ++round) {
        answer();
        EXPECT_EQ(RoundsData::sum(track().dataRound()), sums[round - 1]) << round;
        EXPECT_EQ(track().status(), Track::Status::Right);
        heard();
        ASSERT_TRUE(judged(round)) << round;
        lastJudgement = now();
        const auto lines = heard();
        EXPECT_TRUE(has(lines, "mvo_ij4_goodjob" + std::to_string(sums[round - 1]))) << "the count comes at the jump";
        if (round == 2) {
            EXPECT_TRUE(game().streak().emitterShown()) << "the second right answer in a row brings the sparks";
        }
        if (round == 5) {
            EXPECT_TRUE(game().streak().tinted()) << "the fifth tints them";
            run("wait 0.5");
            shot(std::string("jump_streak_") + GetParam());
        }
    }
    EXPECT_EQ(track().jumps(), 8);
    EXPECT_EQ(track().errors(), 0);
    ASSERT_TRUE(waitFor([] { return game().payoff() != nullptr; }, 10));
    EXPECT_NEAR(now() - lastJudgement, Track::kPayoffAfter, 0.2) << "the payoff 8 s after the last judgement";
    EXPECT_FALSE(game().streak().emitterShown());
    ASSERT_TRUE(waitFor([] { return game().payoff()->alpha() >= 1; }, 2));
    shot(std::string("jump_payoff_") + GetParam());
    heard();
    tapNode(*game().payoff()->cratescontainer()->crate2());
    ASSERT_TRUE(waitFor([] { return game().lastPrize() >= 0; }, 3)) << "the crate opens on a toy";
    run("wait 2.5");
    const auto opened = heard();
    EXPECT_TRUE(has(opened, "sfx_ij9_boxopen"));
    EXPECT_TRUE(has(opened, "vo_ij8_oooh") || has(opened, "vo_ij8_wow"));
    shot(std::string("jump_film_") + GetParam());
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 15)) << "after the film, the level selection";
}

INSTANTIATE_TEST_SUITE_P(Both, JumpLanguages, ::testing::Values("en", "es"));

class JumpWithoutFilms : public JumpPlay {
protected:
    [[nodiscard]] bool filmsLost() const override { return true; }
};

// A lost prize film is named when its crate opens; the level selection still comes back after the
// film's time, and Back then leads to the unit's menu.
TEST_F(JumpWithoutFilms, ALostPrizeFilmIsNamedAndTheSelectionComesBack)
{
    expectCaughtErrors();
    tutorialsSeen();
    pickLevel(1);
    for (unsigned round = 1; round <= 8; ++round) {
        answer();
        ASSERT_TRUE(judged(round)) << round;
    }
    ASSERT_TRUE(waitFor([] { return game().payoff() != nullptr && game().payoff()->touchable(); }, 10));
    run("log");
    tapNode(*game().payoff()->cratescontainer()->crate3());
    int named = 0;
    for (double t = 0; t < 15 && !game().flow().selecting(); t += 0.5) {
        run("wait 0.5");
        const auto log = run("log");
        for (const auto& event : log["events"]) {
            named += event["kind"] == "error" && event.dump().find(".mp4") != std::string::npos ? 1 : 0;
        }
    }
    EXPECT_TRUE(game().flow().selecting()) << "the selection comes back";
    EXPECT_EQ(named, 1) << "the lost film is named once";
    run("wait 3");
    run("key back");
    EXPECT_TRUE(waitFor([] { return dynamic_cast<Game*>(current()) == nullptr; }, 5)) << "Back leads to the menu";
}

// The first two starts of a run show the tutorial; its two demonstrated taps each earn a jump,
// and the level then starts with its first line said whole.
TEST_F(JumpPlay, TheTutorialsTwoTapsJumpTwoGroupsAndTheLevelThenSpeaksItsFirstLineWhole)
{
    pickLevel(2);
    ASSERT_EQ(game().tutorial(), Game::TUTORIAL_1);
    EXPECT_EQ(track().buttons().nodeCount(), 5) << "the tutorial's big buttons whatever the level";
    shot("jump_tutorial");
    ASSERT_TRUE(waitFor([] { return game().tutorial() != Game::TUTORIAL_NONE && track().jumps() == 2; }, 60))
        << "two jumps";
    EXPECT_EQ(track().errors(), 0);
    ASSERT_TRUE(waitFor([] { return game().tutorial() == Game::TUTORIAL_NONE; }, 40)) << "the timeline ends";
    const auto lines = heard();
    EXPECT_TRUE(has(lines, "vo_ij3_lvl1go1") || has(lines, "vo_ij3_lvl1go2"));
    run("wait 1");
    EXPECT_TRUE(velbric::assets::AudioManager::playing(velbric::assets::AudioType::VOICE))
        << "nothing of the tutorial's end cuts the level's first line";
    EXPECT_EQ(track().buttons().nodeCount(), 10) << "level 2's small buttons";
    EXPECT_EQ(Game::numStarts(), 1U);
}

// Skip ends every tween at once and starts the level as without the tutorial; the second start
// of the run shows the tutorial again, the third not.
TEST_F(JumpPlay, SkipStartsTheLevelAndOnlyTheFirstTwoStartsShowTheTutorial)
{
    for (int start = 1; start <= 3; ++start) {
        pickLevel(1);
        if (start == 3) {
            EXPECT_EQ(game().tutorial(), Game::TUTORIAL_NONE);
            break;
        }
        ASSERT_EQ(game().tutorial(), Game::TUTORIAL_1) << start;
        run("wait 0.5");
        tapNode(*game().commonLayout().skip_top_left());
        EXPECT_EQ(game().tutorial(), Game::TUTORIAL_1) << "the skip button wakes a second in";
        run("wait 1");
        tapNode(*game().commonLayout().skip_top_left());
        ASSERT_TRUE(waitFor([] { return game().tutorial() == Game::TUTORIAL_NONE; }, 2));
        EXPECT_TRUE(game().commonLayout().back()->visible());
        answer();
        run("key back");
        ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 5)) << "back leads to the selection";
    }
    EXPECT_EQ(Game::numStarts(), 2U);
}

// Wrong numbers: the third error brings easy mode, and the level's limit (6, 5, 4) ends it on
// the game-over picture, with the selection 4.5 s after the error.
TEST_F(JumpPlay, WrongNumbersEndEachLevelAtItsLimit)
{
    tutorialsSeen();
    for (int level = 1; level <= 3; ++level) {
        pickLevel(level);
        const int limit = track().maxErrors();
        EXPECT_EQ(limit, 7 - level);
        for (int error = 1; error <= limit; ++error) {
            answer(1);  // never a sum in any level
            ASSERT_TRUE(waitFor([error] { return game().gameOver() || track().errors() == error; }, 20));
            EXPECT_EQ(track().easyMode(), error >= 3) << level << ": error " << error;
        }
        ASSERT_TRUE(game().gameOver());
        const double over = now();
        EXPECT_TRUE(has(heard(), "vo_ij7_tryagain"));
        run("wait 2");
        EXPECT_TRUE(game().screen().game_i_can_jump_game_over()->visible());
        shot("jump_gameover_level" + std::to_string(level));
        ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 5));
        EXPECT_NEAR(now() - over, Game::kGameOverSeconds, 0.2) << level;
    }
}

// A child who never taps: the second group without a tap switches easy mode on, and from the
// next opening the right button pulses while the line says to tap it.
TEST_F(JumpPlay, AChildWhoNeverTapsGetsEasyModeAndTheRightButtonPulses)
{
    tutorialsSeen();
    pickLevel(1);
    ASSERT_TRUE(waitFor([] { return track().errors() == 1; }, 25));
    EXPECT_FALSE(track().easyMode());
    ASSERT_TRUE(waitFor([] { return track().errors() == 2; }, 25));
    EXPECT_TRUE(track().easyMode());
    heard();
    ASSERT_TRUE(waitFor([] { return track().open(); }, 25));
    run("wait 0.3");
    const int sum = RoundsData::sum(track().dataRound());
    auto& glow = dynamic_cast<NodeGroup&>(track().buttons().getNodeAt(sum - 1)).getNodeAt(0);
    EXPECT_GT(glow.alpha(), 0) << "the right button pulses";
    const auto lines = heard();
    EXPECT_TRUE(has(lines, "vo_ij6_lvl1_easy1") || has(lines, "vo_ij6_lvl2_easy2"));
    shot("jump_easy_mode");
    tapNode(button(sum));
    ASSERT_TRUE(judged(track().round()));
    EXPECT_EQ(track().jumps(), 1);
    EXPECT_TRUE(track().easyMode()) << "easy mode lasts to the second right answer";
}

// Levels 2 and 3, ten small buttons, to their payoffs; Back while a crate glides and during the
// film, and home after.
TEST_F(JumpPlay, LevelsTwoAndThreeReachTheirPayoffsAndBackStopsTheFilm)
{
    tutorialsSeen();
    for (int level = 2; level <= 3; ++level) {
        pickLevel(level);
        EXPECT_EQ(track().buttons().nodeCount(), 10);
        for (unsigned round = 1; round <= 8; ++round) {
            if (round == 3) {
                ASSERT_TRUE(waitFor([] { return track().open(); }, 20));
                shot("jump_level" + std::to_string(level) + "_open");
            }
            answer();
            ASSERT_TRUE(judged(round)) << level << "." << round;
        }
        EXPECT_EQ(track().jumps(), 8);
        ASSERT_TRUE(waitFor([] { return game().payoff() != nullptr && game().payoff()->touchable(); }, 10));
        if (level == 2) {
            // Back while the chosen crate glides: the level goes without its glide's end.
            tapNode(*game().payoff()->cratescontainer()->crate1());
            run("wait 0.1");
            run("key back");
            ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 3));
            run("wait 2");
            EXPECT_EQ(game().lastPrize(), -1) << "no toy comes out of a crate that has gone";
            continue;
        }
        tapNode(*game().payoff()->cratescontainer()->crate1());
        run("wait 4");
        EXPECT_GE(game().lastPrize(), 0);
        run("key back");
        ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 3)) << "back stops the film";
    }
    run("wait 3");
    run("key back");
    EXPECT_TRUE(waitFor([] { return dynamic_cast<Game*>(current()) == nullptr; }, 5)) << "home leads to the menu";
}

// Back and home at every moment of a level: as the tutorial speaks, while the buttons wait for
// a tap, in a jump with the sparks out, as a chosen crate glides and during its film. Each visit
// leaves the live objects, textures and open files where the first left them.
TEST_F(JumpPlay, BackAndHomeAtEveryMomentLeaveObjectsTexturesAndOpenFilesLevel)
{
    const std::string menu = "units.unit11.menu::Menu";
    const auto home = [&] {
        ASSERT_TRUE(waitFor([] { return game().flow().selecting() && game().flow().ready(); }, 10));
        run("tap @common_home");
        ASSERT_TRUE(waitFor([&] { return current() != nullptr && current()->className() == menu; }, 5));
        run("wait 3");
    };
    const auto reopen = [&] {
        run("tap @game");
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Game*>(current()) != nullptr; }, 10));
    };
    home();  // The first visit fills what the run keeps (fonts, shaders).
    const auto first = units_testing::settledStats(*driver);
    enum class Moment : std::uint8_t { Tutorial, Open, Sparks, Glide, Film };
    for (const Moment moment : {Moment::Tutorial, Moment::Open, Moment::Sparks, Moment::Glide, Moment::Film}) {
        reopen();
        if (moment != Moment::Tutorial) {
            tutorialsSeen();
        }
        pickLevel(1);
        if (moment == Moment::Tutorial) {
            run("wait 6");
            run("key back");
            EXPECT_TRUE(game().playing()) << "Back does nothing while the tutorial offers only its skip";
            run("wait 1");
            tapNode(*game().commonLayout().skip_top_left());
        } else if (moment == Moment::Open) {
            ASSERT_TRUE(waitFor([] { return track().open(); }, 20));
        } else if (moment == Moment::Sparks) {
            for (unsigned round = 1; round <= 2; ++round) {
                answer();
                ASSERT_TRUE(judged(round));
            }
            run("wait 0.4");
            ASSERT_TRUE(game().streak().emitterShown());
        } else {
            for (unsigned round = 1; round <= 8; ++round) {
                answer();
                ASSERT_TRUE(judged(round));
            }
            ASSERT_TRUE(waitFor([] { return game().payoff() != nullptr && game().payoff()->touchable(); }, 10));
            tapNode(*game().payoff()->cratescontainer()->crate2());
            run(moment == Moment::Glide ? "wait 0.1" : "wait 3");
        }
        run("key back");
        home();
    }
    const auto last = units_testing::settledStats(*driver);
    EXPECT_TRUE(units_testing::sameFigures(first, last));
}

}  // namespace
