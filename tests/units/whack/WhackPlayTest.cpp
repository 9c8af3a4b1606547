/*
 * Drives the whack game from the unit's menu through whole levels on a simulated device, and
 * checks what a child would see, hear and leave behind. The fixture starts the program and opens
 * the game. A test then picks a level, gets past the tutorial, wins six rounds by tapping the
 * wanted numeral, and bursts the stars gathered on the wall. The helpers keep no state of their
 * own: they read the running game's state afresh and wait on conditions with a time limit. They
 * must therefore be called in the order of play, since each one expects the game in the phase the
 * last one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit11/game2/Game.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/filters/GlowFilter.h"

namespace {

using units::unit11::game2::Game;

/// Unit 11's whack-a-number played by touches on the simulated device, on the unit's built
/// content, from the unit's menu.
class WhackPlay : public units_testing::DriveStage, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        // The base stage comes up first, and the run's memory is cleared before the program
        // starts, so nothing remembered from an earlier test decides what this one meets.
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(11));
        // The seed is fixed, so the device's draws do not change from run to run. An empty
        // parameter falls back to English.
        startProgram({.seed = 11, .language = GetParam().empty() ? "en" : GetParam(), .drawFrames = false});
        run("open 11");
        // There may be no scene yet while the program loads, so the null check has to come before
        // the tag lookup.
        ASSERT_TRUE(waitFor([] { return current() != nullptr && current()->getNodeByTag("extra") != nullptr; }, 10));
        run("wait 3");
        tapNode(*current()->getNodeByTag("extra"));
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Game*>(current()) != nullptr; }, 10))
            << "the menu's extra button opens the game";
    }
    // Throws std::bad_cast when the scene on show is not the game, so call it only while the game
    // is open.
    static Game& game() { return dynamic_cast<Game&>(*current()); }
    [[nodiscard]] double now() { return run("wait 0")["time"].get<double>(); }
    void pickLevel(int level)
    {
        // A failed ASSERT in a helper returns from that helper only; the calling test records the
        // failure and runs on.
        ASSERT_TRUE(waitFor([] { return game().flow().ready() && current()->touchable(); }, 10));
        tapNode(*current()->getNodeByTag("button" + std::to_string(level)));
        ASSERT_TRUE(waitFor([] { return game().flow().playing(); }, 10)) << "the level loads and starts";
    }
    /// The hole where the board's numeral stands up now, 0 for none.
    static int targetUp()
    {
        const auto up = game().upNumerals();
        // Holes count from 1 but the list of numerals from 0, so hole 1 is read at index 0. If the
        // numeral is up in two holes, the lower one is returned.
        for (int hole = 1; hole <= Game::kHoles; ++hole) {
            // A matching numeral alone is not enough: the node two levels above it must also have
            // y below 5, or the hole is passed over for now.
            if (up.at(static_cast<std::size_t>(hole - 1)) == game().state().target &&
                game().numeralIn(hole)->parent()->parent()->y() < 5) {
                return hole;
            }
        }
        return 0;
    }
    /// Taps the board's numeral as it pops, until the round is won; returns the round's numeral.
    int winRound()
    {
        // A positive score to reach shows that the round is set up, and fewer catches than that
        // score rules out a round already won whose figures still stand.
        EXPECT_TRUE(waitFor(
            [] {
                const auto s = game().state();
                return !s.tutorial && s.targetScore > 0 && s.targets < s.targetScore;
            },
            30))
            << "a round starts";
        // Both are kept before the first tap, because the game's state moves on to the next round
        // once this one is won.
        const int round = game().state().round;
        const int target = game().state().target;
        // A win shows in one of two ways: the round number changes, which ends the loop here, or
        // the catches reach the score, which breaks out below. The cap of twenty taps keeps a game
        // that ignores touches from holding the test forever.
        for (int taps = 0; game().state().round == round; ++taps) {
            if (taps == 20) {
                ADD_FAILURE() << "twenty taps on " << target << " never won round " << round << " ("
                              << game().state().targets << " of " << game().state().targetScore << ")";
                // No numeral is -1, so a failed round also shows up in the tests that compare the
                // list of targets.
                return -1;
            }
            // The full score has to end this wait too: after the winning catch the numeral need
            // not come up again, and the wait would run its 30 s and report a failure.
            if (!waitFor([] { return targetUp() != 0 || game().state().targets == game().state().targetScore; }, 30)) {
                ADD_FAILURE() << "the board's numeral " << target << " never came up";
                return -1;
            }
            if (game().state().targets == game().state().targetScore) {
                break;
            }
            // The won round has been ruled out above, so the wait ended on a numeral that is up
            // and the hole is 1 or more.
            tapNode(*game().numeralIn(targetUp()));
        }
        return target;
    }
    /// Waits for the tutorial to end by itself; the first round starts.
    void watchTutorial()
    {
        ASSERT_TRUE(game().state().tutorial);
        ASSERT_TRUE(waitFor([] { return !game().state().tutorial; }, 60)) << "the tutorial ends by itself";
    }
    void skipTutorial()
    {
        ASSERT_TRUE(game().state().tutorial);
        run("wait 1.1");
        tapNode(*game().commonLayout()->skip_top_left());
        ASSERT_TRUE(waitFor([] { return !game().state().tutorial; }, 2));
    }
    /// Bursts every star on the wall, one after another.
    void burstWall()
    {
        // Taps wait until no star is in flight and the scene is no longer fully transparent.
        ASSERT_TRUE(waitFor([] { return game().state().flying == 0 && current()->alpha() > 0; }, 10));
        for (const auto& star : game().wallStars()) {
            if (star->touchable()) {
                tapNode(*star);
                // The pause spaces the taps, so a wall of 18 stars takes at least 1.8 s to burst.
                run("wait 0.1");
            }
        }
    }
};

TEST_P(WhackPlay, LevelOneCatchesZeroToFiveThriceEachThenBurstsEighteenStarsAndDances)
{
    pickLevel(1);
    heard();
    watchTutorial();
    run("wait 0.3");
    const auto lines = heard();
    EXPECT_TRUE(has(lines, "vo_wa3_letsgo1") || has(lines, "vo_wa3_letsgo2") || has(lines, "vo_wa3_letsgo3"));
    EXPECT_TRUE(velbric::assets::AudioManager::playing(velbric::assets::AudioType::VOICE))
        << "the tutorial's end leaves the first round's line to be heard";
    std::vector<int> targets;
    for (int round = 1; round <= 6; ++round) {
        targets.push_back(winRound());
        if (round == 3) {
            shot("whack_round_" + GetParam());
        }
    }
    EXPECT_EQ(targets, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_TRUE(waitFor([] { return game().state().payoff && game().state().flying == 0; }, 10));
    EXPECT_EQ(game().state().wallStars, 18);
    // Equal positions fall together in the set, so its size matches the number of stars only when
    // no two share both x and y.
    std::set<std::pair<float, float>> places;
    for (const auto& star : game().wallStars()) {
        places.insert({star->x(), star->y()});
    }
    EXPECT_EQ(places.size(), 18U) << "each star of the level has a place of its own";
    run("wait 6");
    shot("whack_wall_" + GetParam());
    burstWall();
    // Read after the 0.1 s pause that follows the last tap, a lag that fits inside the 0.3 s
    // allowed below.
    const double lastBurst = now();
    ASSERT_TRUE(waitFor([] { return game().state().dancing; }, 2));
    run("wait 3");
    shot("whack_dance_" + GetParam());
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 12));
    EXPECT_NEAR(now() - lastBurst, 9.3, 0.3) << "the selection comes back 9.3 s after the last burst";
    EXPECT_EQ(game().liveBursts(), 0U);
}

// The language also goes into the names of the shots, which keeps the English and Spanish pictures
// apart.
INSTANTIATE_TEST_SUITE_P(Languages, WhackPlay, testing::Values("en", "es"));

/// Visits of the game in English: what the level leaves behind when it ends or is left.
class WhackVisits : public WhackPlay {
protected:
    /// Back at the level selection, home to the menu and the extra button again.
    void homeAndBack()
    {
        ASSERT_TRUE(waitFor([] { return game().flow().selecting() && game().flow().ready(); }, 20));
        run("wait 1");
        run("tap @common_home");
        ASSERT_TRUE(waitFor([] { return current() != nullptr && dynamic_cast<Game*>(current()) == nullptr; }, 5));
        run("wait 3");
        // The condition does work as well: each time it is asked and the game is not yet open, it
        // taps the extra button if there is one. A tap that came too early is thus made again.
        ASSERT_TRUE(waitFor(
            [&] {
                if (dynamic_cast<Game*>(current()) != nullptr) {
                    return true;
                }
                if (auto extra = current()->getNodeByTag("extra")) {
                    tapNode(*extra);
                }
                return false;
            },
            10));
    }
};

TEST_P(WhackVisits, ASecondLevelInTheSameVisitSharesTheWallOutAfreshAndBackDropsEveryBurst)
{
    pickLevel(1);
    skipTutorial();
    for (int round = 1; round <= 6; ++round) {
        winRound();
    }
    ASSERT_TRUE(waitFor([] { return game().state().payoff && game().state().flying == 0; }, 10));
    burstWall();
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 15));

    pickLevel(1);
    skipTutorial();
    for (int round = 1; round <= 6; ++round) {
        winRound();
    }
    ASSERT_TRUE(waitFor([] { return game().state().payoff && game().state().flying == 0; }, 10));
    std::set<std::pair<float, float>> places;
    for (const auto& star : game().wallStars()) {
        places.insert({star->x(), star->y()});
    }
    EXPECT_EQ(places.size(), 18U) << "no star of the second level lands on another";

    // Back while the wall's bursts still run: none of them is left to be stepped.
    run("wait 4");
    const auto stars = game().wallStars();
    for (std::size_t i = 0; i < 3; ++i) {
        tapNode(*stars.at(i));
    }
    // Bursts must be running at this point, or finding none after the way back would prove
    // nothing.
    EXPECT_GT(game().liveBursts(), 0U);
    tapNode(*game().commonLayout()->back());
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 5));
    EXPECT_EQ(game().liveBursts(), 0U);
}

TEST_P(WhackVisits, BackAndHomeFromEveryStateLeaveObjectsTexturesAndOpenFilesLevel)
{
    homeAndBack();  // The first visit fills what the run keeps (fonts, shaders).
    // The baseline is taken at the same point where the last figures are read, just after a return
    // to the game, so the two can be compared exactly.
    const auto first = units_testing::settledStats(*driver);
    for (int step = 0; step < 5; ++step) {
        // The five steps play levels 1, 2, 3, 1, 2. Steps 0 and 1 leave after a skipped tutorial,
        // step 2 after a tap on a numeral, steps 3 and 4 after a won round. Even steps use the
        // back key and odd ones a tap on the screen.
        pickLevel(1 + step % 3);
        if (step < 2) {
            // The tutorial shows no way back: skip it while a numeral rises and the hand comes.
            run(step == 0 ? "wait 4" : "wait 1.5");
            skipTutorial();
        }
        ASSERT_TRUE(waitFor([] { return game().state().targetScore > 0 && !game().state().tutorial; }, 10));
        if (step >= 3) {
            winRound();  // back as the stars fly
        } else if (step == 2) {
            ASSERT_TRUE(waitFor([] { return targetUp() != 0; }, 30));
            tapNode(*game().numeralIn(targetUp()));  // back in the hole's burst
        }
        run(step % 2 == 0 ? "key back" : "tap " + std::to_string(66) + " " + std::to_string(64));
        homeAndBack();
    }
    const auto last = units_testing::settledStats(*driver);
    for (const char* figure : {"objects", "texture_bytes", "open_files"}) {
        EXPECT_EQ(last[figure], first[figure]) << figure;
    }
}

TEST_P(WhackVisits, LevelsTwoAndThreeFillTheirWallsAndDanceWithTheirFriends)
{
    const std::vector<std::vector<int>> targets{{5, 6, 10, 7, 9, 8}, {0, 10, 3, 9, 7, 5}};
    for (int level = 2; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        pickLevel(level);
        // The tutorial is skipped only if it shows, since skipTutorial() fails without one.
        if (game().state().tutorial) {
            skipTutorial();
        }
        std::vector<int> caught;
        for (int round = 1; round <= 6; ++round) {
            caught.push_back(winRound());
        }
        EXPECT_EQ(caught, targets.at(static_cast<std::size_t>(level - 2)));
        ASSERT_TRUE(waitFor([] { return game().state().payoff && game().state().flying == 0; }, 10));
        // The count also sets the wait for the glow below: 3 + 21 + 1.5 = 25.5 s at level 2 and
        // 34.5 s at level 3.
        const int stars = level == 2 ? 21 : 30;
        EXPECT_EQ(game().state().wallStars, stars) << "3 + 3 + 3 + 3 + 4 + 5 at level 2, all thirty at level 3";
        std::set<std::pair<float, float>> places;
        for (const auto& star : game().wallStars()) {
            places.insert({star->x(), star->y()});
        }
        EXPECT_EQ(places.size(), static_cast<std::size_t>(stars));
        // The wall glows star by star from 3 s on, and all of it once each star's turn has come.
        run("wait " + std::to_string(3 + stars + 1.5));
        for (const auto& star : game().wallStars()) {
            EXPECT_NE(star->filter(), nullptr);
        }
        if (level == 3) {
            shot("whack_wall_full_en");
        }
        // Both are read before the wall is burst, so the friends must already be visible while the
        // stars hang there.
        const bool drakko = current()->getNodeById("drakko_dancing_loop", true)->visible();
        const bool bird = current()->getNodeById("baby_bird_dancing_loop", true)->visible();
        EXPECT_TRUE(drakko);
        EXPECT_EQ(bird, level == 3) << "the baby bird dances at level 3 only";
        burstWall();
        ASSERT_TRUE(waitFor([] { return game().state().dancing; }, 2));
        ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 12));
    }
}

TEST_P(WhackVisits, AChildWhoNeverTapsHearsThePromptAndHelpMakesTheBoardGlowOnce)
{
    pickLevel(1);
    skipTutorial();
    ASSERT_TRUE(waitFor([] { return game().state().targetScore > 0; }, 5));
    heard();
    const double start = now();
    const std::vector<double> at = timesOf("vo_wa6_idle", 2, 40);
    // Stops the test here if fewer than two prompts were heard, as both entries are read next.
    ASSERT_GE(at.size(), 2U);
    EXPECT_NEAR(at[0] - start, 7, 0.2) << "the first prompt 7 s after the round's start";
    EXPECT_GT(at[1] - at[0], 7) << "the next 7 s after the prompt's line";
    EXPECT_EQ(game().state().round, 1) << "the numerals go on popping, and nothing is won for the child";

    // Help glows the board and says what to do; a second press while it glows says nothing.
    tapNode(*game().commonLayout()->help());
    run("wait 0.2");
    tapNode(*game().commonLayout()->help());
    const auto lines = heard();
    EXPECT_EQ(std::ranges::count(lines, "vo_wa5_help1"), 1);
    const auto glow =
        base::cast<velbric::filters::GlowFilter>(current()->getNodeByTag("number_in_the_board")->filter());
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->alpha(), 1);
    EXPECT_GT(glow->blurX(), 0) << "the board glows at once, the idle prompt's glow still waiting";
}

INSTANTIATE_TEST_SUITE_P(English, WhackVisits, testing::Values("en"));

}  // namespace
