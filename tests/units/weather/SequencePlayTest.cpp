/*
 * Plays whole games of the weather sequence by touch and checks what the scene shows, counts and
 * says. The fixture opens the game, chooses a level, gets past the tutorial, then finds hovering
 * blocks and drags them onto the bridge; each test builds on these steps in that order. Progress
 * is followed by polling the scene's course, bridge, hedge and flow with a time limit, since
 * crossings, speech and the hedge take time. The tests treat heard() as giving the sounds since
 * its previous call, so a bare heard() marks the point from which the next check listens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit2/weathersequence/RoundTable.h"
#include "units/unit2/weathersequence/WeatherSequence.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"

namespace {

using units::unit2::weathersequence::FlyingBlock;
using units::unit2::weathersequence::kFlightSeconds;
using units::unit2::weathersequence::Placement;
using units::unit2::weathersequence::WeatherSequence;

/// Unit 2's weather sequence, opened from the unit menu's button and played by touches on the
/// simulated device, on the unit's built content.
class SequencePlay : public units_testing::DriveStage {
protected:
    // A test that passes its own options replaces the whole default, so it has to repeat
    // drawFrames = false, as the wide-screen test does. The ASSERT macros return without a value,
    // so this has to stay a void function.
    void open(app::drive::DriveOptions options = {.seed = 5, .drawFrames = false})
    {
        // Done before the program starts, so that nothing remembered from an earlier test in the
        // same process shapes this game.
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(2));
        startProgram(options);
        run("open 2 game");
        ASSERT_TRUE(waitFor([] { return sequence() != nullptr && sequence()->flow().ready(); }, 15))
            << "the menu's button opens the game, whose level buttons wake after the invitation";
    }
    // Null while another scene is current, because the cast fails then; open() polls it for that
    // reason. ws() dereferences without a check and is only for use once the game is open. Both
    // are static so that the lambdas given to waitFor need no capture.
    static WeatherSequence* sequence() { return dynamic_cast<WeatherSequence*>(current()); }
    static WeatherSequence& ws() { return *sequence(); }

    /// Taps a level button; true once the first story is on the bridge (the tutorial's first).
    bool choose(int level)
    {
        auto button = ws().getNodeByTag("button" + std::to_string(level));
        if (!button) {
            return false;
        }
        tapNode(*button);
        return waitFor([] { return ws().bridge() != nullptr; }, 30);
    }
    /// Taps the skip button of the tutorial of levels 2 and 3; true once play's first story is on.
    bool skipTutorial()
    {
        if (!waitFor(
                [] {
                    // Finding the button is not enough: it must also take touches and have a width
                    // on screen before the tap can land.
                    auto skip = ws().getNodeByTag("common_skip");
                    return skip && skip->touchable() && skip->getBounds(current()).width > 0;
                },
                5)) {
            return false;
        }
        tapNode(*ws().getNodeByTag("common_skip"));
        return waitFor([] { return ws().course().tutorialStep() == 0 && ws().bridge() != nullptr; }, 30);
    }
    /// A free block in the air that `wanted` picks, once it hovers over the bridge.
    FlyingBlock* waitForBlock(const std::function<bool(const FlyingBlock&)>& wanted, double seconds = 40)
    {
        FlyingBlock* found = nullptr;
        waitFor(
            [&] {
                // Cleared at each poll, so a block that matched earlier but was since taken or
                // fell is not returned. With no break in the loop, the last match wins. The
                // pointer stays owned by the scene's list, so use it at once, before the game
                // moves on; null means that the time ran out.
                found = nullptr;
                if (sequence() == nullptr) {
                    return false;
                }
                for (const auto& block : ws().blocks()) {
                    if (block->flying && !block->held && block->placement == Placement::Free && !block->falling &&
                        block->age >= kFlightSeconds + 0.2 && wanted(*block)) {
                        found = block.get();
                    }
                }
                return found != nullptr;
            },
            seconds);
        return found;
    }
    /// The picture of the asked story for `slot`, or the asked story's row in order.
    [[nodiscard]] static bool right(const FlyingBlock& block, int slot)
    {
        const auto& id = block.id;
        // A story number counts within its group, as storyId(3, target) shows, so the group must
        // match the bridge's slots as well. With three slots, story 1 of the two-picture group is
        // no answer even when the target is 1.
        if (id.mixed || id.group != ws().slots() || id.story != ws().target()) {
            return false;
        }
        // A row fills the bridge by itself, so `slot` plays no part: pictures 1, 2, 3 pass and 1,
        // 3, 2 do not. A single picture passes only for its own slot.
        return id.row() ? std::ranges::is_sorted(id.pictures) : id.pictures.front() == slot;
    }
    /// Drags the block by a finger onto slot `slot` (from 1) of the bridge.
    void drop(const FlyingBlock& block, int slot)
    {
        // The start is copied before the finger goes down, because the block moves with the drag
        // and its position would no longer be the start.
        const float x = block.top->x();
        const float y = block.top->y();
        const auto& target = ws().slotGroup()->getNodeAt(slot - 1);
        const float offset = block.id.row() ? 0 : 0;
        run("down 1 " + std::to_string(x) + " " + std::to_string(y));
        for (int i = 1; i <= 6; ++i) {
            // Six even steps with t from 1/6 to 1, so the last move ends exactly on the slot. From
            // x = 331 to the slot at 631, step 3 has t = 0.5 and gives 481. The waits let the game
            // see a drag of 0.3 s and not a jump.
            const float t = static_cast<float>(i) / 6;
            run("move 1 " + std::to_string(x + (target.x() + offset - x) * t) + " " +
                std::to_string(y + (target.y() - y) * t));
            run("wait 0.05");
        }
        run("up 1");
    }
    /// Drops the right picture on every free slot in turn; true when the friend crossed.
    bool solveStory()
    {
        // Progress is measured against this count, so the loop ends as soon as a crossing starts
        // or a lantern is added, even if the crossing began and ended between two looks.
        const int before = ws().course().lanterns();
        while (!ws().crossing() && ws().course().lanterns() == before) {
            if (ws().tallyShown() || ws().bridge() == nullptr) {
                return false;
            }
            const int slots = ws().bridge()->slots();
            int slot = 1;
            while (slot <= slots && !ws().bridge()->free(slot)) {
                ++slot;
            }
            // All slots are taken but no crossing has begun yet, so wait and look again; slots() +
            // 1 is no slot to drop on.
            if (slot > slots) {
                run("wait 0.5");
                continue;
            }
            FlyingBlock* block = waitForBlock([slot](const FlyingBlock& b) { return right(b, slot); });
            if (block == nullptr) {
                return false;
            }
            drop(*block, block->id.row() ? 1 : slot);
            run("wait 0.2");
        }
        // First the lantern must arrive, then the next bridge must stand with nobody crossing, so
        // the caller can solve again at once. The tally satisfies both waits, because after the
        // last lantern no new bridge is needed; true may therefore also mean that the game has
        // ended.
        return waitFor([&] { return ws().tallyShown() || ws().course().lanterns() > before; }, 60) &&
               waitFor([] { return ws().tallyShown() || (!ws().crossing() && ws().bridge() != nullptr); }, 60);
    }
};

TEST_F(SequencePlay, LevelTwoCrossesWithTwoClipsThenTheHedgeRisesToTheEndAndTheLevelsComeBack)
{
    open();
    ASSERT_TRUE(choose(2));
    ASSERT_TRUE(skipTutorial());
    // Round 2's first bridge: two slots, the first holding its picture from the start.
    ASSERT_EQ(ws().slots(), 2);
    const auto& slots = *ws().slotGroup();
    ASSERT_EQ(slots.nodeCount(), 2);
    EXPECT_EQ(slots.getNodeAt(0).x(), 417);
    EXPECT_EQ(slots.getNodeAt(1).x(), 631);
    EXPECT_EQ(slots.getNodeAt(0).y(), 540);
    EXPECT_TRUE(ws().bridge()->right(1));
    EXPECT_TRUE(ws().bridge()->free(2));
    shot("sequence_level2_bridge");
    heard();

    FlyingBlock* block = waitForBlock([](const FlyingBlock& b) { return right(b, 2); });
    ASSERT_NE(block, nullptr) << "the asked story's second picture comes in on a balloon";
    shot("sequence_level2_blocks");
    drop(*block, 2);
    ASSERT_TRUE(waitFor([] { return ws().crossing(); }, 5)) << "a right bridge sends Drakko across";
    ASSERT_TRUE(waitFor([] { return ws().course().lanterns() == 1; }, 30));
    shot("sequence_level2_crossed");
    const auto& clips = ws().clipsPlayed();
    EXPECT_EQ(clips.size(), 2U) << "the story's two clips play over the slots";
    // EXPECT lets the test go on after a wrong count, so the size is checked again before
    // indexing.
    if (clips.size() == 2) {
        EXPECT_TRUE(clips[0].ends_with("_01_sync"));
        EXPECT_TRUE(clips[1].ends_with("_02_sync"));
    }

    // Left alone: the hedge warns at ticks 52 and 72 and reaches the bridge at 80.
    ASSERT_TRUE(waitFor([] { return ws().hedge()->ticks() >= 51 && !ws().crossing(); }, 120));
    heard();
    ASSERT_TRUE(waitFor([] { return ws().hedge()->ticks() >= 52; }, 3));
    run("wait 0.1");
    const auto warning = heard();
    EXPECT_TRUE(has(warning, "vo_wb_watchout_flowers") || has(warning, "vo_wb_toohigh_flowers_drakko") ||
                has(warning, "vo_wb_ohdear_flowers"))
        << "a warning line at tick 52";
    ASSERT_TRUE(waitFor([] { return ws().hedge()->ticks() >= 72; }, 30));
    run("wait 0.1");
    const auto second = heard();
    EXPECT_TRUE(has(second, "vo_wb_watchout_flowers") || has(second, "vo_wb_toohigh_flowers_drakko") ||
                has(second, "vo_wb_ohdear_flowers"))
        << "another at tick 72";
    ASSERT_TRUE(waitFor([] { return ws().hedge()->over(); }, 30));
    EXPECT_EQ(ws().hedge()->ticks(), 80);
    ASSERT_TRUE(waitFor([] { return ws().tallyShown(); }, 15)) << "the game-over line ends in the tally";
    // Taken when the tally is first seen, so the 4.5 s wait below counts towards the 10 s: the
    // levels should return about 5.5 s after that wait ends.
    const double tally = now();
    run("wait 4.5");  // the tally fades in and its lanterns light up
    shot("sequence_tally");
    ASSERT_TRUE(waitFor([] { return ws().flow().selecting(); }, 15));
    EXPECT_NEAR(now() - tally, 10, 0.3) << "the levels come back 10 s after the tally";
    EXPECT_TRUE(has(heard(), "vo_wb_score_01"));
}

TEST_F(SequencePlay, LevelTwosTutorialShowsTheOrderThenAWrongOrderThenTheLanternsAndTheHedgeThenPlayBegins)
{
    open();
    ASSERT_TRUE(choose(2));
    heard();
    // Step 1: the sled story on three slots, its first picture there, the hand brings the others.
    EXPECT_EQ(ws().slots(), 3);
    EXPECT_EQ(ws().storyId(3, ws().target()), "snowy_winter_sled");
    EXPECT_TRUE(ws().bridge()->right(1));
    ASSERT_TRUE(waitFor([] { return ws().course().tutorialStep() == 2 && ws().bridge() != nullptr; }, 60));
    auto lines = heard();
    for (const char* line : {"snowy_winter_sled_1", "snowy_winter_sled_2", "snowy_winter_sled_3", "mvo_wb_first",
                             "mvo_wb_next", "mvo_wb_last", "vo_wb_tut_pictures_in_order_v2"}) {
        EXPECT_TRUE(has(lines, line)) << line;
    }
    // The whole list is compared, so a missing, extra or misplaced clip fails. It is read with the
    // second step's bridge already up.
    EXPECT_EQ(ws().clipsPlayed(), (std::vector<std::string>{"snowy_winter_sled_01_sync", "snowy_winter_sled_02_sync",
                                                            "snowy_winter_sled_03_sync"}));
    // Step 2: the leaves story the wrong way round; Drakko cannot cross.
    EXPECT_EQ(ws().storyId(3, ws().target()), "cloudy_fall_pile_leaves");
    ASSERT_TRUE(waitFor([] { return ws().pose() == units::unit2::weathersequence::Pose::Wrong; }, 30));
    shot("sequence_tutorial_wrong");
    // Waiting for step 4 covers the corrected order as well, so the limit is long enough for the
    // wrong attempt to end and a full crossing to follow.
    ASSERT_TRUE(waitFor([] { return ws().course().tutorialStep() == 4 && ws().bridge() != nullptr; }, 90))
        << "the same story in order, and a second crossing";
    EXPECT_TRUE(has(heard(), "vo_wb_tut_mippo_cant_cross_v2"));
    // Step 4: the lanterns and the hedge, then play from nothing.
    ASSERT_TRUE(waitFor([] { return ws().course().tutorialStep() == 0; }, 40));
    lines = heard();
    for (const char* line : {"vo_wb_collectlanterns", "vo_wb_tut_when_no_room_v2", "vo_wb_letsbegin"}) {
        EXPECT_TRUE(has(lines, line)) << line;
    }
    ASSERT_TRUE(waitFor([] { return ws().bridge() != nullptr && ws().slots() == 2; }, 30)) << "round 2's first bridge";
    // Two tutorial crossings have just been made, yet play starts at zero lanterns.
    EXPECT_EQ(ws().course().lanterns(), 0);
    EXPECT_EQ(ws().course().round(), 2);
}

TEST_F(SequencePlay, LevelOneEndsAtTheTenthLanternAndAChildWhoOnlyBuildsWrongRowsAtTheTenthError)
{
    open();
    ASSERT_TRUE(choose(1));
    ASSERT_TRUE(waitFor([] { return ws().course().tutorialStep() == 0 && ws().bridge() != nullptr; }, 120))
        << "level 1's tutorial has no skip button and plays to its end";
    EXPECT_EQ(ws().course().lanterns(), 0) << "the tutorial's lanterns do not count";
    for (int lantern = 1; lantern <= 10; ++lantern) {
        ASSERT_TRUE(solveStory()) << "lantern " << lantern;
        if (lantern == 1) {
            shot("sequence_level1_row");
        }
    }
    ASSERT_TRUE(waitFor([] { return ws().tallyShown(); }, 10)) << "the tenth lantern ends level 1";
    EXPECT_EQ(ws().course().lanterns(), 10);
    ASSERT_TRUE(waitFor([] { return ws().flow().selecting(); }, 15));
    EXPECT_TRUE(has(heard(), "vo_wb_score_10"));

    // Now rows of mixed pictures only: each raises the hedge, the tenth ends the game.
    ASSERT_TRUE(waitFor([] { return ws().flow().ready(); }, 15));
    ASSERT_TRUE(choose(1));
    ASSERT_TRUE(waitFor([] { return ws().course().tutorialStep() == 0 && ws().bridge() != nullptr; }, 120))
        << "every game chosen from the levels begins with the tutorial";
    int wrong = 0;
    // `wrong` follows the hedge's own error count, and each drop must raise it before the next
    // one. The bound of 12 stops an endless game but lies above 10, so an eleventh error would
    // show in the check below. A tally or a missing block ends the loop sooner.
    while (!ws().tallyShown() && wrong < 12) {
        FlyingBlock* block = waitForBlock([](const FlyingBlock& b) { return b.id.mixed; }, 60);
        if (block == nullptr) {
            break;
        }
        drop(*block, 1);
        ASSERT_TRUE(waitFor([&] { return ws().tallyShown() || ws().hedge()->errors() > wrong; }, 20));
        wrong = ws().hedge()->errors();
        if (wrong == 1) {
            shot("sequence_level1_wrong");
        }
    }
    EXPECT_EQ(ws().hedge()->errors(), 10);
    ASSERT_TRUE(waitFor([] { return ws().tallyShown(); }, 20));
    EXPECT_EQ(ws().course().lanterns(), 0);
    run("wait 8");
    EXPECT_TRUE(has(heard(), "vo_wb_score_00"));
}

TEST_F(SequencePlay, LevelThreeClimbsToOkkisRoundUntilTheHedgeTopsOut)
{
    open();
    ASSERT_TRUE(choose(3));
    ASSERT_TRUE(skipTutorial());
    EXPECT_EQ(ws().slots(), 3) << "level 3 starts in Bommi's round";
    int lanterns = 0;
    // No fixed number of stories: the loop runs until the tally shows or no further story can be
    // solved, for example because no fitting block came in time. The hedge may then still be
    // rising, hence the long wait for the tally below.
    while (!ws().tallyShown() && solveStory()) {
        lanterns = ws().course().lanterns();
        if (ws().course().round() == 4 && ws().slots() == 4) {
            shot("sequence_level3_four");
        }
    }
    ASSERT_TRUE(waitFor([] { return ws().tallyShown(); }, 90));
    EXPECT_GE(lanterns, 3) << "two stories end Bommi's first bridge, one his second";
    EXPECT_EQ(ws().course().round(), 4);
    run("wait 8");
    const auto lines = heard();
    // How many lanterns are reached depends on the play, so any score line will do.
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& id) { return id.starts_with("vo_wb_score_"); }));
}

TEST_F(SequencePlay, AChildLeftAloneIsAskedAgainAndAWrongPictureIsTalkedAbout)
{
    open();
    ASSERT_TRUE(choose(2));
    ASSERT_TRUE(skipTutorial());
    run("wait 2");
    heard();  // the story's question with its first blocks
    // Every touch and every new batch restart the 20 s; then the question comes again, and 5 s
    // later what happens last (slot 1 holds its picture).
    std::vector<std::string> lines;
    ASSERT_TRUE(waitFor(
        [&] {
            // Each poll takes away what it heard, so the lines are gathered here; otherwise a
            // question caught in one poll would be lost to later checks.
            auto more = heard();
            lines.insert(lines.end(), more.begin(), more.end());
            return std::ranges::any_of(lines, [](const std::string& id) { return id.starts_with("vo_question_"); });
        },
        45))
        << "a child left alone is asked for the story again";
    // The 5 s until the hint, with 0.2 s to spare.
    run("wait 5.2");
    EXPECT_TRUE(has(heard(), "vo_wb_idle_whathappenslast"));

    // A distractor dropped on the free slot stays there loose and fails the bridge.
    FlyingBlock* wrong = waitForBlock([](const FlyingBlock& b) { return b.id.group != ws().slots(); });
    ASSERT_NE(wrong, nullptr);
    drop(*wrong, 2);
    ASSERT_TRUE(waitFor([] { return ws().pose() == units::unit2::weathersequence::Pose::Wrong; }, 3));
    lines = heard();
    EXPECT_TRUE(has(lines, "vo_wb_trytoplace") || has(lines, "vo_wb_thatorderdoesntmakesense") ||
                has(lines, "vo_wb_sorrythatsnotinorder") || has(lines, "vo_wb_thatssilly"));
    ASSERT_TRUE(waitFor([] { return ws().bridge()->free(2); }, 10)) << "the wrong picture falls, the slot is free";
    // Only the loose picture falls; the one given at the start keeps its slot.
    EXPECT_TRUE(ws().bridge()->right(1));
}

TEST_F(SequencePlay, BackDuringACrossingStopsTheFootstepsAndDesignUnitsHoldOnAWideScreen)
{
    // drop() works with node positions, not pixels, so this size shows whether touches are still
    // mapped to the same slots on a 16:9 screen.
    open({.seed = 9, .width = 1600, .height = 900, .drawFrames = false});
    ASSERT_TRUE(choose(2));
    ASSERT_TRUE(skipTutorial());
    FlyingBlock* block = waitForBlock([](const FlyingBlock& b) { return right(b, 2); });
    ASSERT_NE(block, nullptr);
    drop(*block, 2);
    ASSERT_TRUE(
        waitFor([] { return ws().crossing() && ws().pose() == units::unit2::weathersequence::Pose::Crossing; }, 15))
        << "on a wide screen the finger's design units still find the slot";
    auto steps =
        base::cast<velbric::assets::Audio>(ws().sceneData()->getAudioById("lit04_weatherballoons_drakkostepsloop"));
    // The sound must be heard running first, or finding it silent after the back key would prove
    // nothing.
    ASSERT_TRUE(steps && steps->playing());
    run("key back");
    ASSERT_TRUE(waitFor([] { return ws().flow().selecting(); }, 5));
    EXPECT_FALSE(steps->playing()) << "back stops the footsteps of the crossing";
}

TEST_F(SequencePlay, TheHelpShowsARightAndAWrongBridgeAndPlayGoesOnWithItsLanternsAndHedge)
{
    open();
    ASSERT_TRUE(choose(2));
    ASSERT_TRUE(skipTutorial());
    FlyingBlock* block = waitForBlock([](const FlyingBlock& b) { return right(b, 2); });
    ASSERT_NE(block, nullptr);
    drop(*block, 2);
    ASSERT_TRUE(waitFor([] { return ws().course().lanterns() == 1 && !ws().crossing() && ws().bridge(); }, 60));
    ASSERT_TRUE(waitFor(
        [] {
            auto help = ws().getNodeByTag("common_help");
            return help && help->touchable() && help->visible();
        },
        10));
    // Kept from before the help, which moves the hedge for its demonstration; the end of the test
    // expects it back here within 1 unit.
    const float hedge = ws().hedge()->position();
    heard();
    tapNode(*ws().getNodeByTag("common_help"));
    ASSERT_TRUE(waitFor([] { return ws().course().helpStep() == 1 && ws().bridge() != nullptr; }, 20));
    EXPECT_EQ(ws().slots(), 3) << "the help shows the sled story on three slots";
    EXPECT_EQ(ws().course().lanterns(), 1);
    shot("sequence_help");
    ASSERT_TRUE(
        waitFor([] { return ws().course().helpStep() == 3 && ws().bridge() != nullptr && ws().slots() == 2; }, 90))
        << "then a short bridge for a wrong picture";
    ASSERT_TRUE(waitFor([] { return ws().hedge()->running(); }, 10)) << "which comes with the hedge clock running";
    // The three errors exist only during the help. After step 0 the count must be 0 again, with
    // the lantern earned before still there.
    ASSERT_TRUE(waitFor([] { return ws().hedge()->errors() == 3; }, 30)) << "and lifts the hedge by three errors";
    EXPECT_FALSE(ws().hedge()->running());
    ASSERT_TRUE(waitFor([] { return ws().course().helpStep() == 0 && ws().bridge() != nullptr; }, 60));
    auto lines = heard();
    for (const char* line : {"vo_wb_moveblocksinto", "vo_wb_thisisnext", "vo_wb_thisislast",
                             "vo_wb_watchoutblocksinorder", "vo_wb_letscontinue"}) {
        EXPECT_TRUE(has(lines, line)) << line;
    }
    EXPECT_EQ(ws().course().lanterns(), 1) << "the help's lantern does not count";
    EXPECT_EQ(ws().course().round(), 2);
    EXPECT_EQ(ws().hedge()->errors(), 0) << "the help is never an error";
    EXPECT_NEAR(ws().hedge()->position(), hedge, 1);
}

TEST_F(SequencePlay, LevelOnesHelpCarriesARowInOrderThenAMixedOne)
{
    open();
    ASSERT_TRUE(choose(1));
    ASSERT_TRUE(waitFor([] { return ws().course().tutorialStep() == 0 && ws().bridge() != nullptr; }, 120));
    ASSERT_TRUE(waitFor(
        [] {
            auto help = ws().getNodeByTag("common_help");
            return help && help->touchable();
        },
        10));
    heard();
    tapNode(*ws().getNodeByTag("common_help"));
    ASSERT_TRUE(waitFor([] { return ws().course().helpStep() == 2; }, 60)) << "a row in order crosses";
    // Step 0 means that no help is running; asking for the bridge too makes sure that play has
    // resumed before the lines are collected.
    ASSERT_TRUE(waitFor([] { return ws().course().helpStep() == 0 && ws().bridge() != nullptr; }, 60));
    const auto lines = heard();
    EXPECT_TRUE(has(lines, "vo_wb_findagroupofblocks"));
    EXPECT_TRUE(has(lines, "vo_wb_tut_what_about_these_v1"));
    EXPECT_TRUE(has(lines, "vo_wb_letscontinue"));
    EXPECT_TRUE(has(lines, "lit04_weatherballoons_plantsgrowloop")) << "the hedge shoots up for show";
    EXPECT_EQ(ws().hedge()->errors(), 0);
    // No story was solved before the help, so the row it carried across must leave this at 0.
    EXPECT_EQ(ws().course().lanterns(), 0);
}

}  // namespace
