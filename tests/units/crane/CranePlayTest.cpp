#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/shared/game/RunRecord.h"
#include "units/support/DriveStage.h"
#include "units/unit10/game/Game.h"

namespace {

using units::unit10::game::Game;
using units::unit10::game::Kind;
using units::unit10::game::Level_1;
using units::unit10::game::Level_2;

/// Unit 10's crane game played by touches on the simulated device, from the unit's menu, on the
/// unit's built content.
class CranePlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(10));
    }
    void start(const std::string& language = "en")
    {
        startProgram({.seed = 3, .language = language, .drawFrames = false});
        run("open 10");
        ASSERT_TRUE(openFromMenu<Game>("game")) << "the menu's game button opens the crane";
    }
    static Game& game() { return dynamic_cast<Game&>(*current()); }
    static Game::Stage* stage() { return game().staged<Game::Stage>(); }
    static Level_1& rows() { return *stage()->rows; }
    static Level_2& stacks() { return *stage()->stacks; }
    static bool stacksTakeTaps()
    {
        return stage() != nullptr && !stacks().blocked() && !stage()->grua->moving() &&
               stacks().platformTap(0)->touchable();
    }
    /// Taps platform `id` of level 2 and waits for its stack to land in container `into`.
    void loadStack(int id, int into)
    {
        ASSERT_TRUE(waitFor(stacksTakeTaps, 30)) << "the platforms take taps";
        tapNode(*stacks().platformTap(id));
        ASSERT_TRUE(waitFor([into] { return stacks().height(into) > 0; }, 6)) << "the stack lands in " << into;
        EXPECT_EQ(stacks().height(into), stacks().platformHeight(id));
    }
    /// Builds the stairs as a child who counts would, and checks them.
    void finishStairs()
    {
        for (int k = stacks().firstWanting(); k > 0; k = stacks().firstWanting()) {
            int id = 0;
            while (stacks().platformHeight(id) != k) {
                ++id;
            }
            loadStack(id, k);
        }
        ASSERT_TRUE(waitFor([] { return stacks().cabin().check()->visible(); }, 4)) << "the check shows";
        tapNode(*stacks().cabin().check());
    }

    void pick(int level)
    {
        ASSERT_TRUE(waitFor([] { return game().flow().ready(); }, 20)) << "the selection's buttons wake";
        tapNode(*game().flow().selector()->getNodeByTag("button" + std::to_string(level)));
        ASSERT_TRUE(waitFor([] { return stage() != nullptr; }, 20)) << "the level starts behind the loading";
    }
    /// The platforms take taps: the boat is in, no box is on its way.
    static bool takesTaps()
    {
        return stage() != nullptr && !stage()->tutorial && !rows().blocked() && !stage()->grua->moving() &&
               rows().plataform(2).tap()->touchable();
    }
    static int platformOf(Kind kind)
    {
        for (int p = 0; p < 3; ++p) {
            if (rows().plataform(p).getTypePlataform() == kind) {
                return p;
            }
        }
        return -1;
    }
    /// Taps the platform of `kind` and waits for its box to land in the first free slot.
    void load(Kind kind)
    {
        ASSERT_TRUE(waitFor(takesTaps, 30)) << "the platforms take taps";
        const int slot = rows().firstFree();
        ASSERT_GE(slot, 0);
        tapNode(*rows().plataform(platformOf(kind)).tap());
        ASSERT_TRUE(waitFor([slot] { return rows().container(slot).getStatusContainer(); }, 6))
            << "the box lands in slot " << slot + 1;
        EXPECT_EQ(rows().container(slot).getTypeBox(), kind);
    }
    /// Fills the row as a child who sees the pattern would, and checks it.
    void finishRow()
    {
        for (int slot = rows().firstFree(); slot >= 0; slot = rows().firstFree()) {
            load(rows().row().wanted(slot));
        }
        ASSERT_TRUE(waitFor([] { return rows().cabin().check()->visible(); }, 4)) << "the check shows";
        tapNode(*rows().cabin().check());
    }
    void skipTutorial()
    {
        ASSERT_TRUE(waitFor(
            [] {
                return current()->touchable() && stage()->tutorial && stage()->tutorial->playing() &&
                       stage()->commonLayout->skip_top_left()->visible();
            },
            20));
        run("wait 1");  // the loading screen's white cover goes
        tapNode(*stage()->commonLayout->skip_top_left());
        ASSERT_TRUE(waitFor([] { return stage() != nullptr && !stage()->tutorial; }, 2)) << "the skip ends it";
    }
    void playRounds(int from)
    {
        for (int round = from; round <= 9; ++round) {
            ASSERT_TRUE(waitFor([round] { return rows().round() == round && takesTaps(); }, 30)) << "boat " << round;
            finishRow();
        }
    }
    /// The ninth boat has gone: the end screen, and the selection 26 s after it showed.
    void endToSelection(const std::string& name)
    {
        ASSERT_TRUE(waitFor([] { return stage()->nodeGame->theend()->visible(); }, 10)) << "the end screen";
        const double shown = now();
        EXPECT_FALSE(stage()->commonLayout->help()->visible()) << "the end shows the back button alone";
        run("wait 17");
        shot(name + "-end");
        ASSERT_TRUE(waitFor([] { return stage() == nullptr && game().flow().selecting(); }, 20));
        EXPECT_NEAR(now() - shown, 26, 0.3) << "16 s in, 8 s of sparkles, 1 s fade, 1 s cover";
    }
};

TEST_F(CranePlay, LevelOneTutorialThenNineBoatsByTouchesAndTheEndBringsTheSelectionBack)
{
    start();
    pick(1);
    ASSERT_TRUE(stage()->tutorial) << "the first start of a run brings the tutorial";
    ASSERT_TRUE(waitFor([] { return stage()->tutorial && rows().container(5).getStatusContainer(); }, 30))
        << "the hand loads the tutorial's boat";
    shot("crane-tutorial");
    ASSERT_TRUE(waitFor([] { return stage() != nullptr && !stage()->tutorial; }, 30)) << "the tutorial ends";
    const auto said = heard();
    EXPECT_TRUE(has(said, "vo_sp2_tutorial6") && has(said, "vo_nb7_ifyouneedhelp"));

    // Boat 1 comes with A B A B and a gap: Drakko's platform fills slot 5.
    ASSERT_TRUE(waitFor(takesTaps, 10));
    EXPECT_EQ(rows().placed(), (std::vector<Kind>{Kind::A, Kind::B, Kind::A, Kind::B, Kind::None}));
    EXPECT_FALSE(stage()->nodeGame->play()->plataform_1()->visible()) << "Bommi's platform rests in boat 1";
    shot("crane-boat1");
    load(Kind::A);
    const double landed = now();
    ASSERT_TRUE(waitFor([] { return rows().cabin().check()->visible(); }, 3));
    EXPECT_NEAR(now() - landed, 1.5, 0.15) << "the check shows 1.5 s after the landing";
    tapNode(*rows().cabin().check());
    EXPECT_TRUE(has(heard(), "sfx_sp7_thunk"));

    // Boat 2 (A B B A B and a gap): a wrong box comes off at the check, the right one follows.
    ASSERT_TRUE(waitFor([] { return rows().round() == 2 && takesTaps(); }, 20));
    load(Kind::A);
    ASSERT_TRUE(waitFor([] { return rows().cabin().check()->visible(); }, 3));
    tapNode(*rows().cabin().check());
    EXPECT_FALSE(rows().container(5).getStatusContainer()) << "the wrong box is taken off";
    EXPECT_EQ(rows().container(4).getTypeBox(), Kind::B) << "the given boxes stay";
    ASSERT_TRUE(waitFor([&] { return has(heard(), "vo_sp4_nope1"); }, 4));
    finishRow();
    playRounds(3);
    endToSelection("crane-level1");
}

TEST_F(CranePlay, SpanishLevelThreeSkippedTutorialHelpStepsAPushAndNineBoatsToTheEnd)
{
    start("es");
    pick(3);
    ASSERT_TRUE(waitFor([] { return stage()->grua->moving(); }, 20)) << "the crane takes the tutorial's box";
    skipTutorial();
    ASSERT_TRUE(waitFor(takesTaps, 10)) << "the skip starts the level";
    EXPECT_EQ(rows().round(), 1) << "the tutorial's boat is no round of the level";
    EXPECT_FALSE(stage()->grua->moving()) << "the skipped tutorial's crane is back at rest";
    EXPECT_TRUE(stage()->nodeGame->play()->plataform_1()->visible()) << "level 3 shows every platform";

    // Three presses of help: the outline, the outline blinking, then the platform's glow.
    heard();
    for (int press = 1; press <= 3; ++press) {
        ASSERT_TRUE(waitFor([] { return stage()->commonLayout->help()->touchable(); }, 10)) << "help " << press;
        tapNode(*stage()->commonLayout->help());
        run("wait 0.2");
    }
    const auto lines = heard();
    EXPECT_TRUE(has(lines, "vo_sp6_lvl1_help1") && has(lines, "vo_sp6_lvl1_help2") && has(lines, "vo_sp6_lvl1_help3"));
    EXPECT_TRUE(rows().container(4).line()->visible()) << "slot 5's outline";
    EXPECT_TRUE(rows().plataform(platformOf(Kind::C)).glowing()) << "slot 5 wants Bommi's box";
    EXPECT_EQ(rows().helpStep(), 1) << "a fourth press starts again";
    shot("crane-level3-help");
    finishRow();

    // Boat 2 (A B and two gaps): a tap on the boat takes the brought box off again at once.
    ASSERT_TRUE(waitFor([] { return rows().round() == 2 && takesTaps(); }, 20));
    load(Kind::C);
    ASSERT_TRUE(waitFor(takesTaps, 3));
    tapNode(*rows().container(2).push());
    EXPECT_FALSE(rows().container(2).getStatusContainer()) << "the brought box comes off";
    EXPECT_EQ(rows().container(1).getTypeBox(), Kind::B) << "the given boxes stay";
    EXPECT_EQ(stage()->grua->state(), 1) << "Mippo is sorry";
    EXPECT_TRUE(takesTaps()) << "the platforms take taps again at once";
    finishRow();
    playRounds(3);
    endToSelection("crane-level3");
}

TEST_F(CranePlay, LevelTwoBuildsStairsOfStacksAndAWrongCheckEmptiesTheWrongContainers)
{
    start();
    pick(2);
    ASSERT_TRUE(stage()->tutorial) << "level 2's first start brings its own tutorial";
    ASSERT_TRUE(waitFor([] { return stage()->tutorial && stacks().height(4) == 4; }, 30))
        << "the hand carries the stack of four into container 4";
    shot("crane-level2-tutorial");
    ASSERT_TRUE(waitFor([] { return stage() != nullptr && !stage()->tutorial; }, 30)) << "the tutorial ends";
    EXPECT_TRUE(has(heard(), "vo_sp2a_tutorial4"));
    for (int round = 1; round <= 9; ++round) {
        ASSERT_TRUE(waitFor([round] { return stacks().round() == round && stacksTakeTaps(); }, 30)) << "boat " << round;
        if (round == 6) {
            // Containers 2 and 4 are empty; the stack of 4 goes into 2, the next into 4.
            shot("crane-level2-round6");
            loadStack(0, 2);
            EXPECT_EQ(stacks().height(2), 4);
            loadStack(1, 4);
            ASSERT_TRUE(waitFor([] { return stacks().cabin().check()->visible(); }, 4));
            tapNode(*stacks().cabin().check());
            EXPECT_EQ(stacks().height(2), 0) << "both wrong containers are emptied";
            EXPECT_EQ(stacks().height(4), 0);
            EXPECT_TRUE(stacks().platformHolds(0) && stacks().platformHolds(1) && stacks().platformHolds(2));
            ASSERT_TRUE(waitFor([&] { return has(heard(), "vo_sp4_nope1"); }, 4));
        }
        finishStairs();
    }
    endToSelection("crane-level2");
}

TEST_F(CranePlay, WaitingBringsTheIdleLinesFirstWithTheOutlineThenEveryFifteenSeconds)
{
    start();
    pick(1);
    skipTutorial();
    ASSERT_TRUE(waitFor(takesTaps, 10));
    heard();
    const double ready = now();
    ASSERT_TRUE(waitFor([&] { return has(heard(), "vo_sp5_idle1"); }, 14)) << "the first prompt";
    EXPECT_TRUE(rows().container(4).line()->visible()) << "with the dotted outline in the gap";
    const double first = now();
    ASSERT_TRUE(waitFor([&] { return has(heard(), "vo_sp5_idle2"); }, 25)) << "the next while nothing was moved";
    EXPECT_GT(now() - first, 15) << "15 s after the first prompt's end";
    EXPECT_LT(first - ready, 12) << "7 s after the go line's end";
}

}  // namespace

namespace {

TEST_F(CranePlay, BackAtEveryMomentOfPlayAndHomeLeaveObjectsTexturesAndOpenFilesLevel)
{
    const std::string menu = "units.unit10.menu::Menu";
    const auto home = [&] {
        ASSERT_TRUE(waitFor([] { return stage() == nullptr && game().flow().ready(); }, 20));
        run("key back");  // the selection's home
        ASSERT_TRUE(waitFor([&] { return current() != nullptr && current()->className() == menu; }, 5));
        run("wait 3");
    };
    const auto reopen = [&] {
        ASSERT_TRUE(waitFor(
            [&] {
                if (current()->className() != menu) {
                    return true;
                }
                if (current()->touchable()) {
                    run("tap @game");
                }
                return false;
            },
            10));
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Game*>(current()) != nullptr; }, 10));
    };
    start();
    units::shared::game::RunRecord::of(10, "crane2").counter = Game::kTutorialStarts;  // no tutorial here
    home();  // The first visit fills what the run keeps (fonts, shaders).
    const auto first = units_testing::settledStats(*driver);
    // Level 2: as the boat sails in, while the crane carries a stack (a second tap then moves
    // nothing), with a wrong check's line to come, and on the end screen.
    for (int moment = 0; moment < 4; ++moment) {
        reopen();
        pick(2);
        if (moment == 0) {
            ASSERT_TRUE(
                waitFor([] { return current()->touchable() && stage()->nodeGame->play()->board2()->x() < -100; }, 10));
        } else if (moment == 1) {
            ASSERT_TRUE(waitFor(stacksTakeTaps, 30));
            tapNode(*stacks().platformTap(1));
            run("wait 0.3");
            tapNode(*stacks().platformTap(0));
            ASSERT_TRUE(waitFor([] { return stacks().height(4) > 0; }, 6));
            EXPECT_FALSE(stage()->grua->moving()) << "the second tap during the move moved nothing";
            EXPECT_TRUE(stacks().platformHolds(0)) << "the first platform keeps its stack";
            EXPECT_EQ(stacks().height(4), 4);
        } else if (moment == 2) {
            ASSERT_TRUE(waitFor(stacksTakeTaps, 30));
            loadStack(0, 4);  // the stack of 3 into container 4
            ASSERT_TRUE(waitFor([] { return stacks().cabin().check()->visible(); }, 4));
            tapNode(*stacks().cabin().check());
            run("wait 1");
        } else {
            for (int round = 1; round <= 9; ++round) {
                ASSERT_TRUE(waitFor([round] { return stacks().round() == round && stacksTakeTaps(); }, 30));
                finishStairs();
            }
            ASSERT_TRUE(waitFor([] { return stage()->nodeGame->theend()->visible(); }, 10));
            run("wait 3");
        }
        run("key back");
        ASSERT_TRUE(waitFor([] { return stage() == nullptr; }, 3)) << "back leaves the level at moment " << moment;
        ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 3));
        EXPECT_FALSE(game().data().audio_music_shipping_fiesta()->playing()) << "the end's music stops";
        EXPECT_TRUE(game().data().audio_music_shipping_patterns()->playing()) << "the game's music plays on";
        home();
    }
    const auto last = units_testing::settledStats(*driver);
    EXPECT_TRUE(units_testing::sameFigures(first, last));
}

/// Back from a level brings the selection and its invitation back while the game's music goes on
/// where it plays: the way back unloads the level's pictures and sounds, not the music.
TEST_F(CranePlay, BackFromALevelKeepsTheGameMusicGoingWhereItPlays)
{
    start();
    units::shared::game::RunRecord::of(10, "crane2").counter = Game::kTutorialStarts;  // no tutorial here
    pick(2);
    ASSERT_TRUE(waitFor(stacksTakeTaps, 30));
    const auto& music = *game().data().audio_music_shipping_patterns();
    const double before = music.time();
    run("key back");
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 3)) << "back brings the selection";
    EXPECT_TRUE(music.playing());
    EXPECT_GT(music.time(), before) << "the music started again from its beginning";
}

}  // namespace
