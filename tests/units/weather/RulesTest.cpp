/*
 * Checks the rules of the picture-bridge game piece by piece, with no scene. A Course decides the
 * round and sub-round, the round table describes the bridge for it, BlockPlan supplies right and
 * wrong pictures, and Bridge takes the drops and judges them once it is full; HedgeClock can end
 * the game, while Poses and Walk decide a figure's next pose and place. Several classes need their
 * calls in order: a Course is given its level, then skip() or the tutorial, then gameStart(), and
 * the hedge gets newGame() before start().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Error.h"
#include "units/unit2/weathersequence/BlockPlan.h"
#include "units/unit2/weathersequence/Bridge.h"
#include "units/unit2/weathersequence/Course.h"
#include "units/unit2/weathersequence/HedgeClock.h"
#include "units/unit2/weathersequence/Poses.h"
#include "units/unit2/weathersequence/Prompts.h"
#include "units/unit2/weathersequence/RoundTable.h"
#include "units/unit2/weathersequence/StoryMedia.h"
#include "units/unit2/weathersequence/Walk.h"

namespace {

using namespace units::unit2::weathersequence;

TEST(WeatherRules, EachBridgeWidthPlacesItsPlatformsLanternAndSlots)
{
    // Neighbouring slots lie 214 apart at each width: 310, 524, 738 for three. Slots are counted
    // from 1 and the list from 0, hence the s - 1 below.
    struct Case {
        int slots;
        int platform;
        int lantern;
        std::vector<int> xs;
    };
    for (const Case& c :
         {Case{2, 25, -190, {417, 631}}, Case{3, 135, -70, {310, 524, 738}}, Case{4, 240, 0, {200, 414, 628, 842}}}) {
        EXPECT_EQ(platformOffset(c.slots), c.platform);
        EXPECT_EQ(lanternX(c.slots), c.lantern);
        for (int s = 1; s <= c.slots; ++s) {
            EXPECT_EQ(slotX(c.slots, s), c.xs[static_cast<std::size_t>(s - 1)]) << c.slots << " slots, slot " << s;
        }
        // One slot past the end has to throw rather than give an x beyond the bridge.
        EXPECT_THROW((void)slotX(c.slots, c.slots + 1), base::RangeError);
    }
    // Level 2 starts in round 2: two slots, the first pre-filled, one wrong picture a batch.
    const SubRound& first = round(2).subRounds[0];
    EXPECT_EQ(first.slots, 2);
    EXPECT_TRUE(first.isLocked(1));
    EXPECT_EQ(first.distractors, 1);
    EXPECT_EQ(batchTicks(1, 1), 8);
    EXPECT_EQ(batchTicks(2, 3), 12);
    EXPECT_EQ(batchTicks(3, 4), 10);
    EXPECT_EQ(stopX(3, Character::Okki), 80);
}

TEST(WeatherRules, APictureIsRightOnlyInItsOwnSlotOfTheAskedStoryOfTheBridgesGroup)
{
    Bridge bridge(round(3).subRounds[0], 4);  // three slots, slot 2 filled, story 4 asked
    EXPECT_FALSE(bridge.free(2));
    EXPECT_TRUE(bridge.right(2));
    // Story 4 of the two- or four-picture stories shows another story with the same numbers.
    EXPECT_EQ(bridge.drop(1, {.group = 2, .story = 4, .pictures = {1}}, 1), Bridge::Drop::Wrong);
    // The right story on the wrong slot. A drop answered with Wrong still occupies its slot, which
    // is why block 3 finds slot 1 taken and the bridge is full after two drops.
    EXPECT_EQ(bridge.drop(2, {.group = 3, .story = 4, .pictures = {1}}, 3), Bridge::Drop::Wrong);
    EXPECT_EQ(bridge.drop(3, {.group = 3, .story = 4, .pictures = {3}}, 1), Bridge::Drop::Taken);
    EXPECT_TRUE(bridge.full());
    // judge() also clears a full wrong bridge: the wrong pictures fall and their slots are free
    // again. fallen() lists block numbers, so it is 1 and 2 here although the slots were 1 and 3.
    EXPECT_EQ(bridge.judge(), Bridge::Verdict::Wrong);
    EXPECT_EQ(bridge.fallen(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(bridge.free(1));
    EXPECT_TRUE(bridge.free(3));
    EXPECT_FALSE(bridge.free(2)) << "the pre-filled slot stays";

    EXPECT_EQ(bridge.drop(4, {.group = 3, .story = 4, .pictures = {1}}, 1), Bridge::Drop::Right);
    // With a slot still empty nothing is judged and nothing falls.
    EXPECT_EQ(bridge.judge(), Bridge::Verdict::NotFull);
    // Counts the unbroken run from slot 1: the new picture and the pre-filled slot 2, up to the
    // empty slot 3.
    EXPECT_EQ(bridge.filledFromStart(), 2);
    EXPECT_EQ(bridge.drop(5, {.group = 3, .story = 4, .pictures = {3}}, 3), Bridge::Drop::Right);
    EXPECT_EQ(bridge.judge(), Bridge::Verdict::Right);
}

TEST(WeatherRules, TakingAWrongPictureFreesOnlyItsOwnSlotNeverAPreFilledOne)
{
    // Round 2: slot 1 holds picture 1 of story 0. A wrong picture of the three-picture stories
    // showing "0-1" is another block and takes nothing off the bridge when it is pressed.
    Bridge bridge(round(2).subRounds[0], 0);
    // Block 7 is not on the bridge yet. A press must look for the block's number, not for its
    // story and picture, or the pre-filled slot would come free.
    bridge.press(7);
    EXPECT_FALSE(bridge.free(1));
    EXPECT_EQ(bridge.drop(7, {.group = 3, .story = 0, .pictures = {1}}, 1), Bridge::Drop::Taken);
    EXPECT_EQ(bridge.drop(7, {.group = 3, .story = 0, .pictures = {2}}, 2), Bridge::Drop::Wrong);
    // Now block 7 lies on slot 2, and pressing it lifts it off again.
    bridge.press(7);
    EXPECT_TRUE(bridge.free(2));
    EXPECT_FALSE(bridge.free(1));
}

TEST(WeatherRules, ARowIsRightOnlyInOrderAndAMixedRowNeverEvenWhenStoryFiveIsAsked)
{
    struct Case {
        BlockId row;
        Bridge::Verdict verdict;
    };
    for (const Case& c : {
             Case{{.group = 3, .story = 5, .pictures = {1, 2, 3}}, Bridge::Verdict::Right},
             Case{{.group = 3, .story = 5, .pictures = {2, 1, 3}}, Bridge::Verdict::Wrong},
             Case{{.group = 3, .story = 5, .pictures = {1, 1, 1}, .mixed = true}, Bridge::Verdict::Wrong},
             Case{{.group = 0, .story = 0, .pictures = {1, 1, 1}, .mixed = true}, Bridge::Verdict::Wrong},
         }) {
        // A fresh bridge for each case, as judging changes it. A row fills the three slots at
        // once, so slot 1 is the one place it can be dropped.
        Bridge bridge(round(1).subRounds[1], 5);
        EXPECT_EQ(bridge.drop(1, c.row, 2), Bridge::Drop::Taken) << "a row goes onto slot 1 only";
        EXPECT_EQ(bridge.drop(1, c.row, 1), Bridge::Drop::Wrong) << "a row is never fixed by its first picture";
        EXPECT_FALSE(bridge.right(1));
        // The drop said Wrong for the correct row as well; the order is looked at here. Pictures
        // 1, 2, 3 of the asked story pass, 2, 1, 3 do not, and a mixed row fails even when it
        // carries the asked story's numbers.
        EXPECT_EQ(bridge.judge(), c.verdict) << c.row.text();
        if (c.verdict == Bridge::Verdict::Wrong) {
            EXPECT_EQ(bridge.fallen(), std::vector<int>{1}) << "the row falls and the bridge is free again";
            EXPECT_TRUE(bridge.free(1));
        }
    }
}

TEST(WeatherRules, TheHedgeWarnsNearTheTopEveryTwentyTicksAndEndsTheGameThere)
{
    // The ticks on which a warning comes, and the tick on which the hedge reaches the top.
    // Warnings are 20 ticks apart: 52 and 72 at level 2, 39 and 59 at level 3.
    struct Case {
        int level;
        std::vector<int> warnings;
        int over;
    };
    for (const Case& c : {Case{2, {52, 72}, 80}, Case{3, {39, 59}, 60}}) {
        HedgeClock hedge(c.level);
        hedge.newGame();
        hedge.start();
        std::vector<int> warned;
        int over = 0;
        int batches = 0;
        // Stops at the first tick that ends the game. The cap of 100 makes a hedge that does not
        // end fail the check below instead of looping on.
        for (int t = 1; t <= 100 && over == 0; ++t) {
            // Levels 2 and 3 begin in the round of the same number, so the level stands in for the
            // round here.
            const auto tick = hedge.tick(batchTicks(c.level, c.level));
            if (tick.warn) {
                warned.push_back(t);
            }
            over = tick.over ? t : 0;
            batches += tick.batchDue ? 1 : 0;
        }
        EXPECT_EQ(warned, c.warnings) << "level " << c.level;
        EXPECT_EQ(over, c.over);
        // Reaching the top stops the clock by itself; stop() was not called.
        EXPECT_FALSE(hedge.running());
        EXPECT_TRUE(hedge.over());
        // Batches come on the first tick and then once per interval. With 10 ticks between them
        // and an end at 60 they would fall on 1, 11, up to 51: 59 / 10 + 1 = 6.
        EXPECT_EQ(batches, (c.over - 1) / batchTicks(c.level, c.level) + 1) << "the first tick brings one";
    }
}

TEST(WeatherRules, AtLevelOneEachWrongBridgeLiftsTheHedgeAStepTheEighthWarnsAndTheTenthEndsIt)
{
    HedgeClock hedge(1);
    hedge.newGame();
    hedge.start();
    for (int e = 1; e <= 7; ++e) {
        EXPECT_FALSE(hedge.addErrors(1).tickSoon);
        // Read after the error and before the tick, so that the comparison shows the tick alone
        // leaves the hedge where it is.
        const float at = hedge.position();
        EXPECT_EQ(hedge.tick(8).warn, e == 7) << "the 7th lifts it above the warning height";
        EXPECT_EQ(hedge.position(), at) << "it never climbs with time";
    }
    // Positions run downwards to 0 at the top, so a smaller number means a higher hedge.
    EXPECT_FLOAT_EQ(hedge.position(), 58.5F);
    const auto eighth = hedge.addErrors(1);
    EXPECT_TRUE(eighth.tickSoon);
    EXPECT_TRUE(hedge.tick(8).warn);
    hedge.addErrors(1);
    const auto tenth = hedge.addErrors(1);
    EXPECT_TRUE(tenth.tickSoon);
    EXPECT_EQ(tenth.position, 0);
    // The tenth error already puts the hedge at 0, but the end of the game is reported by the tick
    // that follows, not by addErrors().
    EXPECT_TRUE(hedge.tick(8).over);

    // Ten lanterns end a game too.
    HedgeClock points(1);
    // Runs up to one lantern short of the maximum, and none of these may end the game; the next
    // one must.
    for (int p = 1; p < HedgeClock::kMaxPoints; ++p) {
        EXPECT_FALSE(points.point());
    }
    EXPECT_TRUE(points.point());
}

TEST(WeatherRules, HelpNeverCountsAsErrorsAndPlayGoesOnFromTheHedgeItLeft)
{
    for (int level : {1, 2, 3}) {
        HedgeClock hedge(level);
        hedge.newGame();
        hedge.start();
        // 20 ticks lift the hedge at levels 2 and 3 yet stay well short of their ends at 80 and
        // 60.
        for (int t = 0; t < 20; ++t) {
            hedge.tick(10);
        }
        // Level 1 does not climb with time, so errors are what moves its hedge off the bottom.
        if (level == 1) {
            hedge.addErrors(2);
        }
        const float before = hedge.position();
        const int errors = hedge.errors();
        // Four help demonstrations, each showing a wrong bridge worth three errors.
        for (int help = 0; help < 4; ++help) {
            // Keeps the position and the error count for later and shows the hedge at the bottom.
            // Errors added until bringBack() belong to the demonstration and are dropped with it.
            hedge.setAside();
            EXPECT_EQ(hedge.position(), HedgeClock::kBottom);
            const auto shown = hedge.addErrors(3);
            EXPECT_FALSE(shown.tickSoon);
            hedge.addErrors(0);
            hedge.bringBack();
            // The order matters: newGame() follows bringBack(), and what was brought back has to
            // survive it.
            hedge.newGame();
        }
        EXPECT_EQ(hedge.errors(), errors) << "level " << level;
        // The position comes back as a whole number, so 58.5 would return as 58. Further
        // demonstrations then change nothing more.
        EXPECT_FLOAT_EQ(hedge.position(), static_cast<float>(static_cast<int>(before)));
        EXPECT_FALSE(hedge.over());
    }
}

// pause() notes whether it was the one that stopped the clock, and resume() acts on that note
// alone. Without it, coming back between two bridges would set the hedge going while nobody can
// play.
TEST(WeatherRules, ComingBackFromTheBackgroundRestartsOnlyAClockTheBackgroundStopped)
{
    HedgeClock hedge(2);
    hedge.start();
    hedge.pause();
    EXPECT_FALSE(hedge.running());
    hedge.resume();
    EXPECT_TRUE(hedge.running());
    // Between two bridges the clock is stopped: going away and back leaves it so.
    hedge.stop();
    // The clock already stands still, so this pause has nothing to note and the resume below
    // leaves it stopped.
    hedge.pause();
    hedge.resume();
    EXPECT_FALSE(hedge.running());
}

TEST(WeatherRules, AFrightWaitsUntilTheWrongAnimationHasEndedSoTheGameGoesOn)
{
    Poses poses;
    poses.set(Pose::Idle);
    // True means the fright begins at once; false, as below, means it is kept waiting. ended()
    // answers with the pose to play next.
    EXPECT_TRUE(poses.fright());
    EXPECT_EQ(poses.ended(Pose::Fright), Pose::Idle);

    poses.set(Pose::Wrong);
    EXPECT_FALSE(poses.fright()) << "the wrong animation plays on";
    EXPECT_EQ(poses.pose(), Pose::Wrong);
    // Were the wrong animation cut short by the fright, its end would not be reported, and the
    // game waits for that end. So the fright is kept and handed out here.
    EXPECT_EQ(poses.ended(Pose::Wrong), Pose::Fright) << "its end still comes, then the fright";
    EXPECT_EQ(poses.ended(Pose::Fright), Pose::Idle);
    EXPECT_FALSE(poses.frightWaits());

    poses.set(Pose::Crossing);
    poses.fright();
    // Setting the final pose must clear the waiting fright, or it would be played once that pose
    // ends.
    poses.set(Pose::EndGame);
    EXPECT_FALSE(poses.frightWaits()) << "the end of the game drops a waiting fright";
}

TEST(WeatherRules, LevelTwoClimbsToRoundThreeAndStaysThereTwoWrongBridgesStepBack)
{
    Course course;
    course.chooseLevel(2);
    // Leaves out the tutorial, so that gameStart() begins the level's real play.
    course.skip();
    course.gameStart();
    EXPECT_EQ(course.round(), 2);
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 8; ++i) {
        course.endStory();
        seen.emplace_back(course.round(), course.subRound());
    }
    // Two right stories finish each of round 2's sub-rounds: the second leads to sub-round 1, the
    // fourth to round 3. After that the level has nowhere higher to go and stays put.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {2, 1}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}}));
    EXPECT_FALSE(course.wrongStory());
    course.endStory();  // a right one between does not clear the count
    // The second wrong story takes the course down a round, to its first sub-round, and the count
    // starts again. That is why the next call gives false once more.
    EXPECT_TRUE(course.wrongStory());
    EXPECT_EQ(course.round(), 2);
    EXPECT_EQ(course.subRound(), 0);
    EXPECT_FALSE(course.wrongStory());
    EXPECT_TRUE(course.wrongStory());
    EXPECT_EQ(course.round(), 2) << "never below the level's first round";
}

TEST(WeatherRules, LevelThreeEndsInRoundFourAndLevelOneStaysInItsRound)
{
    Course three;
    three.chooseLevel(3);
    three.skip();
    three.gameStart();
    // Round 3: 2 right, then 1; round 4: 4 right, then 1; then round 4 again.
    for (int i = 0; i < 3; ++i) {
        three.endStory();
    }
    EXPECT_EQ(three.round(), 4);
    EXPECT_EQ(three.subRound(), 0);
    // Five stories finish round 4, four in its first sub-round and one in its second, and the
    // course must begin that round again rather than leave it.
    for (int i = 0; i < 5; ++i) {
        three.endStory();
    }
    EXPECT_EQ(three.round(), 4);
    std::set<int> subRounds;
    // Many more than the five stories that one pass takes, so both sub-rounds are sure to turn up
    // if the round really repeats.
    for (int i = 0; i < 40; ++i) {
        three.endStory();
        EXPECT_EQ(three.round(), 4);
        subRounds.insert(three.subRound());
    }
    EXPECT_EQ(subRounds, (std::set<int>{0, 1}));

    Course one;
    one.chooseLevel(1);
    one.skip();
    one.gameStart();
    for (int i = 0; i < 30; ++i) {
        one.endStory();
        EXPECT_EQ(one.round(), 1);
    }
}

TEST(WeatherRules, BackDuringTheHelpLeavesNothingForTheNextLevel)
{
    Course course;
    course.chooseLevel(2);
    course.skip();
    course.gameStart();
    course.endStory();
    course.endStory();  // round 2, sub-round 1
    course.lantern();
    // Puts the round, the sub-round and the lanterns aside. The demonstration then starts from
    // sub-round 0.
    course.startHelp();
    course.gameStart();
    EXPECT_EQ(course.subRound(), 0);
    // Back, then level 3: its tutorial and its play are level 3's.
    course.chooseLevel(3);
    // This first start is level 3's tutorial; the one after skip() is its play. Neither may pick
    // up what the help of level 2 had put aside.
    course.gameStart();
    EXPECT_EQ(course.round(), 3);
    course.skip();
    course.gameStart();
    EXPECT_EQ(course.round(), 3);
    EXPECT_EQ(course.subRound(), 0);
    EXPECT_EQ(course.lanterns(), 0);

    // Without back, the help gives the round, the sub-round and the lanterns back.
    course.endStory();
    course.endStory();
    course.lantern();
    course.startHelp();
    course.gameStart();
    course.lantern();  // won in the demonstration: not kept
    // Step 0 ends the help, so the gameStart() below restores the kept state instead of starting
    // another demonstration.
    course.setHelpStep(0);
    course.gameStart();
    EXPECT_EQ(course.round(), 3);
    EXPECT_EQ(course.subRound(), 1);
    EXPECT_EQ(course.lanterns(), 1);
}

}  // namespace

namespace {

using namespace units::unit2::weathersequence;

TEST(WeatherBlocks, BatchesSpreadOutAndEachSizeFliesItsOwnPath)
{
    struct Case {
        int index;
        int total;
        Spot start;
        Spot hover;
        Spot exit;
    };
    for (const Case& c :
         {Case{1, 3, {200, -100}, {210, 330}, {1210, 330}}, Case{2, 3, {500, -100}, {510, 330}, {1510, 330}},
          Case{3, 3, {800, -100}, {810, 330}, {1810, 330}}, Case{1, 2, {400, -100}, {410, 330}, {1410, 330}},
          Case{2, 2, {700, -100}, {710, 330}, {1710, 330}}, Case{1, 1, {450, -100}, {460, 330}, {1460, 330}}}) {
        // The offset moves the whole path sideways. A lone block goes from 450 to 460 to 1460; the
        // first of three is moved by -250, which gives 200, 210 and 1210. Blocks of one batch
        // start 300 apart, and the heights stay the same.
        const FlightPath path = flightPath(1, launchOffset(c.index, c.total));
        EXPECT_EQ(path.start, c.start) << c.index << " of " << c.total;
        EXPECT_EQ(path.hover, c.hover);
        EXPECT_EQ(path.exit, c.exit);
    }
    // Without an offset, the other sizes show their own paths: size 2 starts where a lone block
    // does but hovers further left and lower.
    EXPECT_EQ(flightPath(2).start, (Spot{450, -100}));
    EXPECT_EQ(flightPath(2).hover, (Spot{400, 430}));
    EXPECT_EQ(flightPath(3).start, (Spot{20, -100}));
    EXPECT_EQ(flightPath(3).exit, (Spot{1180, 430}));
}

TEST(WeatherBlocks, ABatchBringsTheMissingPicturesWithItsWrongOnesNeverTwiceInTheSameOrder)
{
    BlockPlan plan({3, 9, 1, 4});
    // Round 4, sub-round 0: three slots, slot 2 filled, one wrong picture.
    const auto kinds = plan.batch(round(4).subRounds[0]);
    // Two slots are missing a picture, and one wrong picture is added: 2 + 1 = 3 blocks.
    EXPECT_EQ(kinds.size(), 3U);
    EXPECT_EQ(std::ranges::count(kinds, BlockKind::Wrong), 1);
    std::vector<int> before;
    for (int i = 0; i < 30; ++i) {
        const auto order = plan.handOut({1, 3});
        // Two pictures have two orders, so the order has to flip on each call. The first call is
        // compared with an empty list and passes by itself.
        EXPECT_NE(order, before);
        before = order;
    }
    // A single picture is the exception: insisting on a new order here could not succeed.
    EXPECT_EQ(plan.handOut({2}), std::vector<int>{2});
    EXPECT_EQ(plan.handOut({2}), std::vector<int>{2}) << "one picture has one order";
}

TEST(WeatherBlocks, AWrongPictureIsOfAnotherStoryLengthAndKeepsItsGroup)
{
    BlockPlan plan({3, 9, 1, 4});
    // Repeated because the pictures are drawn at random; a single draw could pass by luck.
    for (int i = 0; i < 50; ++i) {
        for (int slots : {2, 3, 4}) {
            // Shared by the draws for one bridge, so the second can avoid the group of the first.
            // On two slots that leaves groups 3 and 4, one for each.
            std::vector<int> drawn;
            const BlockId wrong = plan.wrongPicture(slots, drawn);
            EXPECT_NE(wrong.group, slots);
            EXPECT_GE(wrong.pictures.front(), 1);
            EXPECT_LE(wrong.pictures.front(), wrong.group);
            // How many stories there are of two, three and four pictures, so the index is the
            // group less 2. A group of 4 has one story, which leaves number 0.
            constexpr std::array kStories{3, 9, 1};
            EXPECT_LT(wrong.story, kStories[static_cast<std::size_t>(wrong.group - 2)]);
            if (slots == 2) {
                EXPECT_NE(plan.wrongPicture(slots, drawn).group, wrong.group) << "two on two slots differ";
            }
            // Whatever it shows, it is never right on the bridge.
            Bridge bridge(slots, wrong.story, {});
            // The bridge asks for the same story number, and the picture goes on the slot of its
            // own number where there is one: picture 4 on two slots goes on slot 1. Just the group
            // still tells it apart, and that must be enough.
            EXPECT_EQ(bridge.drop(1, wrong, wrong.pictures.front() <= slots ? wrong.pictures.front() : 1),
                      Bridge::Drop::Wrong);
        }
    }
}

TEST(WeatherBlocks, RoundOneRowsTakeTurnsAndEveryMixedRowComesOnceBeforeAnyAgain)
{
    BlockPlan plan({3, 9, 1, 4});
    std::vector<bool> mixed;
    std::set<std::string> rows;
    for (int i = 0; i < 8; ++i) {
        // Asks for a row for three slots and story 2. Unmixed rows must be that story in order;
        // mixed ones are told by their flag alone.
        const BlockId row = plan.nextRow(3, 2);
        mixed.push_back(row.mixed);
        if (!row.mixed) {
            EXPECT_EQ(row, (BlockId{.group = 3, .story = 2, .pictures = {1, 2, 3}}));
        }
    }
    // Compares neighbours, so it does not matter whether a plain or a mixed row came first.
    for (std::size_t i = 1; i < mixed.size(); ++i) {
        EXPECT_NE(mixed[i], mixed[i - 1]);
    }
    // A new plan, since the rows drawn above have already used up some of the mixed ones and the
    // count of five would be off.
    BlockPlan fresh({3, 9, 1, 4});
    for (int i = 0; i < 5; ++i) {
        std::string text;
        for (const auto& p : fresh.nextMixedRow(3)) {
            // The numbers of the whole row are joined into one text, so two rows count as the same
            // only if they agree throughout.
            text += std::to_string(p.group) + std::to_string(p.position) + std::to_string(p.step);
        }
        rows.insert(text);
    }
    EXPECT_EQ(rows.size(), 5U);
    EXPECT_EQ(plan.nextMixedRow(2).size(), 2U);
    // There are no mixed rows for four slots, and asking for one throws.
    EXPECT_THROW((void)plan.nextMixedRow(4), base::RangeError);
}

}  // namespace

namespace {

using namespace units::unit2::weathersequence;

TEST(WeatherPrompts, AWaitingChildIsAskedForTheNextPictureAndTheTallySaysItsCount)
{
    struct Case {
        int slots;
        int filled;
        std::optional<std::string_view> line;
    };
    // The number of filled slots picks the line, but the last open slot goes first: two filled
    // asks for the last picture on three slots and for the one after on four. With 3 of 3 filled
    // there is nothing to ask.
    for (const Case& c : {Case{2, 0, "vo_wb_idle_whathappensfirst"}, Case{2, 1, "vo_wb_idle_whathappenslast"},
                          Case{3, 1, "vo_wb_idle_whathappensnext"}, Case{3, 2, "vo_wb_idle_whathappenslast"},
                          Case{4, 2, "vo_wb_idle_thenwhathappens"}, Case{4, 3, "vo_wb_idle_whathappenslast"},
                          Case{3, 3, std::nullopt}}) {
        EXPECT_EQ(idleLine(c.slots, c.filled), c.line) << c.filled << " of " << c.slots;
    }
    // The count is written with two digits, so 7 becomes 07. A count without a line gives nothing
    // rather than a made-up name.
    EXPECT_EQ(scoreLine(7), "vo_wb_score_07");
    EXPECT_EQ(scoreLine(12), "vo_wb_score_12");
    EXPECT_EQ(scoreLine(0), "vo_wb_score_00");
    EXPECT_EQ(scoreLine(51), std::nullopt);

    EXPECT_FLOAT_EQ(ropePoint(0.5).x, 473.75F);
    EXPECT_FLOAT_EQ(ropePoint(0.5).y, 257.5F);
    EXPECT_TRUE(tallyLanterns(0).empty());
    const auto three = tallyLanterns(3);
    ASSERT_EQ(three.size(), 3U);
    // The lanterns are spread from one end of the rope to the other, so the second of three hangs
    // at its middle, 0.5.
    EXPECT_EQ(three[1].at, ropePoint(0.5));
    EXPECT_DOUBLE_EQ(three[2].lightsAfter, 3);
    EXPECT_EQ(tallyLanterns(50).size(), 50U);
}

}  // namespace

namespace {

using namespace units::unit2::weathersequence;

TEST(WeatherStories, AStorysClipsAndLinesFollowFromItsPicturesIdAndTheCrossingSaysTheRightWords)
{
    // Whatever follows the # is dropped, be it one digit or two, and an id without one stays as it
    // is.
    for (std::string_view id : {"snowy_winter_sled#12", "snowy_winter_sled#3", "snowy_winter_sled"}) {
        const auto base = StoryMedia::baseId(id);
        EXPECT_EQ(base, "snowy_winter_sled");
        EXPECT_EQ(StoryMedia::question(base), "vo_question_snowy_winter_sled");
        EXPECT_EQ(StoryMedia::name(base), "mvo_seq_name_snowy_winter_sled");
    }
    // The last argument decides the ending: 2 adds _sync, 3 does not. Clips write the step with
    // two digits, while the spoken line below uses a single one.
    EXPECT_EQ(StoryMedia::clip("lightning_spring", 3, 2), "lightning_spring_03_sync");
    EXPECT_EQ(StoryMedia::clip("lightning_spring", 3, 3), "lightning_spring_03");
    EXPECT_EQ(StoryMedia::stepLine("lightning_spring", 3), "lightning_spring_3");
    EXPECT_EQ(StoryMedia::stepOfClip("sunny_spring_grow_flower_04_sync"), 4);
    EXPECT_EQ(StoryMedia::stepOfClip("sunny_spring_grow_flower_04"), 4);
    // Without a number at the end there is no step, even when nothing but the _sync ending is
    // left.
    EXPECT_EQ(StoryMedia::stepOfClip("sunny_spring_grow_flower"), std::nullopt);
    EXPECT_EQ(StoryMedia::stepOfClip("_sync"), std::nullopt);

    using Kind = CrossingVoice::Kind;
    struct Case {
        int level;
        int round;
        bool tutorial;
        int slots;
        std::vector<CrossingVoice> voices;
    };
    const CrossingVoice line{Kind::StepLine};
    // A default voice means that the step is crossed in silence.
    const CrossingVoice none{};
    auto word = [](std::string_view w) { return CrossingVoice{Kind::Word, w}; };
    // Level, round, tutorial and slots together choose the words. Level 1 says step lines in its
    // tutorial but in play just the story's name on the first step. With three slots the middle
    // word is next at level 2 and then at level 3; four slots use both, and two slots in round 4
    // have none.
    for (const Case& c : {
             Case{1, 1, true, 2, {line, line}},
             Case{1, 1, false, 3, {{Kind::StoryName}, none, none}},
             Case{2, 3, false, 3, {line, line, line}},
             Case{2, 2, true, 3, {word("mvo_wb_first"), word("mvo_wb_next"), word("mvo_wb_last")}},
             Case{3, 3, true, 3, {word("mvo_wb_first"), word("mvo_wb_then"), word("mvo_wb_last")}},
             Case{
                 3, 4, false, 4, {word("mvo_wb_first"), word("mvo_wb_next"), word("mvo_wb_then"), word("mvo_wb_last")}},
             Case{3, 4, false, 2, {none, none}},
         }) {
        for (int step = 1; step <= c.slots; ++step) {
            EXPECT_EQ(crossingVoice(c.level, c.round, c.tutorial, c.slots, step),
                      c.voices[static_cast<std::size_t>(step - 1)])
                << "level " << c.level << " round " << c.round << " step " << step;
        }
    }
}

}  // namespace

namespace {

using namespace units::unit2::weathersequence;

TEST(WeatherWalk, TheCharacterWalksInTwoUnitsAStepFadingUpStopsAtItsPlaceAndFadesOutPastNineHundred)
{
    // Mippo on two slots enters from x 30 and stops at 230: 100 steps, under 2 s.
    Walk walk{.x = 30};
    Pose pose = Pose::Entering;
    int steps = 0;
    // The cap of 1000 ends the loop if the walk misses its stopping place; the checks on pose and
    // steps then fail.
    while (pose == Pose::Entering && steps < 1000) {
        pose = walk.step(pose, steps % 12, 2, Character::Mippo);
        ++steps;
    }
    EXPECT_EQ(pose, Pose::Stopping);
    // From 30 to 230 is 200 units, at 2 a step.
    EXPECT_EQ(steps, 100);
    EXPECT_EQ(walk.x, 230);
    EXPECT_EQ(walk.alpha, 1) << "faded up within 20 steps";
    // The stop's first five frames still move it on.
    for (int frame = 0; frame < 8; ++frame) {
        walk.step(Pose::Stopping, frame, 2, Character::Mippo);
    }
    // Eight frames are played but five of them move: 230 + 5 * 2 = 240.
    EXPECT_EQ(walk.x, 240);

    // Starts fully visible, as a fresh Walk would still be fading up. Nine steps of 2 reach 898,
    // just short of the edge.
    Walk off{.x = 880, .alpha = 1};
    for (int i = 0; i < 9; ++i) {
        off.step(Pose::WithLantern, 0, 3, Character::Okki);
    }
    EXPECT_EQ(off.x, 898);
    EXPECT_EQ(off.alpha, 1);
    off.step(Pose::WithLantern, 0, 3, Character::Okki);
    EXPECT_EQ(off.x, 900);
    // One step fades by 0.05, so 1 becomes 0.95.
    EXPECT_FLOAT_EQ(off.alpha, 0.95F) << "the step that reaches 900 fades already";
}

}  // namespace
