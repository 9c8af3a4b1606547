/*
 * Drives whole lighthouse levels through taps and keys, and checks what the child would see and
 * hear: lamps, boats, spoken lines, rounds and the way back to the selection. A test calls start,
 * which opens the game from the unit's menu, then pick, which returns once a level's stage exists.
 * From there the helpers wait for a state of that stage before they touch it, since a display, a
 * film or a white cover can still be in the way. Answers are read from the stage's own rules, so
 * the play helpers hold no sequences of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween/Juggler.h"
#include "units/shared/RunMemory.h"
#include "units/shared/game/RunRecord.h"
#include "units/support/DriveStage.h"
#include "units/unit10/game2/Game.h"

namespace {

using units::unit10::game2::Colour;
using units::unit10::game2::Game;
using units::unit10::game2::tagOf;

/// Unit 10's lighthouse played by touches on the simulated device, from the unit's menu, on the
/// unit's built content.
class LighthousePlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        // Run memory outlives a single test in the same process, and the tests below rely on their
        // first start bringing the tutorial.
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(10));
    }
    void start(const std::string& language = "en")
    {
        // The seed is fixed so that random draws come out the same in each run.
        startProgram({.seed = 5, .language = language, .drawFrames = false});
        run("open 10");
        ASSERT_TRUE(openFromMenu<Game>("extra")) << "the menu's extra button opens the lighthouse";
    }
    // The cast to a reference throws when another scene is on stage, so call this only while the
    // lighthouse is open.
    static Game& game() { return dynamic_cast<Game&>(*current()); }
    // Null while the level selection is up, which is how the tests tell that a level has been
    // left. Fetch it again after each wait instead of keeping the pointer, because a level's end
    // takes the stage away.
    static Game::Stage* stage() { return game().staged<Game::Stage>(); }

    void pick(int level)
    {
        // A stage exists on return, but a tutorial may be running and the loading screen's white
        // may still cover it.
        ASSERT_TRUE(waitFor([] { return game().flow().ready(); }, 20)) << "the selection's buttons wake";
        tapNode(*game().flow().selector()->getNodeByTag("button" + std::to_string(level)));
        ASSERT_TRUE(waitFor([] { return stage() != nullptr; }, 20)) << "the game starts behind the loading";
    }
    /// The child's turn: the display is over and the buttons take touches.
    static bool turn()
    {
        const Game::Stage* s = stage();
        // The layout is tested for null before it is asked about touches, because it is removed
        // while the closing film plays.
        return s != nullptr && !s->tutorial && !s->ended && s->nodeGame && s->nodeGame->touchable();
    }
    /// Taps the button of `colour`.
    void tapColour(Colour colour)
    {
        for (const auto& button : Game::rowOf(*stage())) {
            if (button->tag() == tagOf(colour)) {
                tapNode(*button);
                return;
            }
        }
        // FAIL leaves only this helper, so the calling test carries on after a missing button.
        FAIL() << "no button " << tagOf(colour);
    }
    /// Waits for round `round`'s turn and repeats its sequence.
    void repeatRound(unsigned round)
    {
        // Both conditions matter: the turn alone could belong to another round, and the round
        // number alone already holds during the display.
        ASSERT_TRUE(waitFor([round] { return turn() && stage()->rules.round() == round; }, 40)) << "round " << round;
        // A copy, so the loop keeps the whole sequence whatever the taps change in the rules.
        const auto sequence = stage()->rules.colours().sequence;
        for (const Colour c : sequence) {
            tapColour(c);
        }
        EXPECT_FALSE(stage()->nodeGame->touchable()) << "round " << round << " is won";
    }
    /// Waits for the turn of the round after `round` and taps a colour the sequence does not want.
    void missRound(unsigned round)
    {
        ASSERT_TRUE(waitFor([round] { return turn() && stage()->rules.round() == round; }, 40)) << "round " << round;
        const Colour wanted = stage()->rules.colours().sequence.front();
        // Yellow and blue are in the rows of three and of four, so the wrong button can be found
        // at any level. A sequence that starts with yellow gets blue, any other gets yellow.
        tapColour(wanted == Colour::Yellow ? Colour::Blue : Colour::Yellow);
    }
    /// Seconds until `lit` holds, in steps of a frame.
    double until(const std::function<bool()>& lit, double most = 10)
    {
        const double from = now();
        // Time is checked once a frame, so a result can be about 1/60 s late; the 0.05 s tolerance
        // used on it is three frames. On a timeout the expectation below fails, but the elapsed
        // time is still returned.
        for (double t = 0; t < most && !lit(); t += 1.0 / 60) {
            run("wait 0.0166667");
        }
        EXPECT_TRUE(lit());
        return now() - from;
    }
    /// Skips the tutorial once its skip button takes touches.
    void skip()
    {
        ASSERT_TRUE(waitFor([] { return stage()->tutorial && stage()->tutorialScript->playing(); }, 20));
        run("wait 1");  // the loading screen's white cover goes
        tapNode(*stage()->commonLayout->skip_top_left());
        ASSERT_FALSE(stage()->tutorial) << "the skip ends the tutorial";
    }
    static double alpha(Colour colour) { return Game::lampOf(*stage(), colour)->alpha(); }
};

TEST_F(LighthousePlay, LevelOneTutorialThenNineRoundsByTouchesBringTheFilmAndTheSelection)
{
    start();
    pick(1);
    ASSERT_TRUE(stage()->tutorial) << "the first start of a run brings the tutorial";
    ASSERT_TRUE(waitFor([] { return alpha(Colour::Blue) > 0; }, 20)) << "the tutorial's lamps light";
    shot("lighthouse-tutorial");
    // The hand repeats the sequence, a boat crosses, and the first round begins after it.
    ASSERT_TRUE(waitFor(
        [] {
            for (int b = 1; b <= 4; ++b) {
                if (game().boat(b, *stage())->visible()) {
                    return true;
                }
            }
            return false;
        },
        30))
        << "the tutorial's boat sails";
    ASSERT_TRUE(waitFor([] { return !stage()->tutorial; }, 20)) << "the tutorial ends by itself";
    EXPECT_TRUE(has(heard(), "vo_pl2_tutorial5"));
    EXPECT_EQ(stage()->rules.round(), 1U);
    EXPECT_EQ(Game::rowOf(*stage()).size(), 3U);

    // Round 1 shows yellow, blue, yellow, 1.6 s each.
    until([] { return alpha(Colour::Yellow) > 0; }, 15);
    // Each value is named after the lamp that ends the wait. This one runs from yellow lighting to
    // blue lighting, so it measures yellow's 1.6 s, and the next measures blue's. The wait before
    // them only finds the moment yellow lights, so its result is dropped.
    const double blue = until([] { return alpha(Colour::Blue) > 0; });
    const double yellow = until([] { return alpha(Colour::Blue) == 0 && alpha(Colour::Yellow) > 0; });
    EXPECT_NEAR(blue, 1.6, 0.05);
    EXPECT_NEAR(yellow, 1.6, 0.05);
    ASSERT_TRUE(waitFor(turn, 3));
    shot("lighthouse-round1");
    for (unsigned round = 1; round <= 9; ++round) {
        repeatRound(round);
        if (round == 1) {
            run("wait 4");
            shot("lighthouse-boat");
        }
        // The number moves on only when the next round begins, so right after a win it is still
        // the round just played.
        EXPECT_EQ(stage()->rules.round(), round) << "the tutorial's boat advanced no round";
    }
    ASSERT_TRUE(waitFor([] { return stage()->payoff != nullptr; }, 40)) << "the celebration";
    // Timed from the first sight of the payoff, which stands for the celebration here and for the
    // game over in the Spanish test.
    const double shown = now();
    run("wait 3");
    shot("lighthouse-celebration");
    EXPECT_EQ(stage()->nodeGame, nullptr) << "the game's layout goes under the film";
    ASSERT_TRUE(waitFor([] { return stage() == nullptr && game().flow().selecting(); }, 15));
    EXPECT_NEAR(now() - shown, 10.4, 0.15) << "the film, then the selection";
    shot("lighthouse-selection");
}

TEST_F(LighthousePlay, SpanishSkippedTutorialThenFourWrongAnswersEndTheLevel)
{
    start("es");
    pick(2);
    // Skipped while the tutorial's lamps wait to light: they stay dark, the far boats bob on, and
    // the first round's line plays out after the pointer to help.
    std::vector<std::string> said;
    // Lines are gathered over all polls, so the awaited one counts whichever poll reports it.
    ASSERT_TRUE(waitFor(
        [&] {
            const auto h = heard();
            said.insert(said.end(), h.begin(), h.end());
            return has(said, "vo_pl2_tutorial3");
        },
        30));
    skip();
    // Green is left out because the tutorial plays with yellow, blue and pink only.
    const auto dark = [] { return alpha(Colour::Yellow) == 0 && alpha(Colour::Blue) == 0 && alpha(Colour::Pink) == 0; };
    // Forty steps of 0.1 s watch the lamps for 4 s, long enough to catch a lighting still queued
    // by the skipped tutorial.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(dark()) << "no tutorial lamp after the skip, " << i * 0.1 << " s";
        run("wait 0.1");
    }
    EXPECT_TRUE(tween::isTweening(stage()->nodeGame->mini_boat1()) &&
                tween::isTweening(stage()->nodeGame->mini_boat2()))
        << "the far boats bob on";
    const auto introduction = [] {
        auto& d = game().data();
        for (const auto& line : {d.audio_vo_pl3_letsgo1(), d.audio_vo_pl3_letsgo2(), d.audio_vo_pl3_letsgo3()}) {
            if (line->playing()) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(waitFor(introduction, 3)) << "the first round's line";
    run("wait 0.5");
    EXPECT_TRUE(introduction()) << "nothing cuts it";
    ASSERT_TRUE(waitFor(turn, 30)) << "the first round follows the pointer to help";
    EXPECT_EQ(stage()->rules.round(), 1U);
    EXPECT_EQ(Game::rowOf(*stage()).size(), 4U) << "level 2 plays four buttons";
    EXPECT_TRUE(has(heard(), "vo_nb7_ifyouneedhelp"));
    shot("lighthouse-es-round1");
    // A wrong answer leads on to the next round instead of repeating the same one, so four misses
    // use up rounds 1 to 4. Only the fourth may end the level.
    for (unsigned round = 1; round <= 4; ++round) {
        missRound(round);
        if (round < 4) {
            EXPECT_FALSE(stage()->ended);
        }
    }
    ASSERT_TRUE(waitFor([] { return stage()->payoff != nullptr; }, 3)) << "the game over";
    const double lost = now();
    EXPECT_TRUE(has(heard(), "vo_pl4_comeon"));
    run("wait 2");
    shot("lighthouse-es-gameover");
    ASSERT_TRUE(waitFor([] { return stage() == nullptr && game().flow().selecting(); }, 10));
    EXPECT_NEAR(now() - lost, 5.4, 0.15);

    // The second start of the run shows the tutorial too, the third none.
    pick(3);
    EXPECT_TRUE(stage()->tutorial);
    skip();
    ASSERT_TRUE(waitFor(turn, 30));
    // Leaving early does not take the start back: this level still counts as the second, so the
    // next one has no tutorial.
    tapNode(*stage()->commonLayout->back());
    ASSERT_TRUE(waitFor([] { return stage() == nullptr && game().flow().selecting(); }, 10)) << "back";
    pick(1);
    EXPECT_FALSE(stage()->tutorial) << "the third start begins at once";
    ASSERT_TRUE(waitFor(turn, 20));
    repeatRound(1);
}

TEST_F(LighthousePlay, AChildWhoNeverTouchesIsShownTheSequenceAgain)
{
    start();
    pick(1);
    skip();
    ASSERT_TRUE(waitFor(turn, 30));
    // Each limit sits a little above the expected delay, 8 s for the line due at 7 s and 20 s for
    // the one due at 15 s.
    ASSERT_TRUE(waitFor([&] { return has(heard(), "vo_pl6_makepattern"); }, 8)) << "7 s after the display";
    ASSERT_TRUE(waitFor([&] { return has(heard(), "vo_pl5_help1"); }, 20)) << "15 s after that line";
    ASSERT_TRUE(waitFor([] { return !turn(); }, 2)) << "the sequence shows again";
    ASSERT_TRUE(waitFor(turn, 10));
    // The replay costs the child nothing: the round is still 1, and its sequence is repeated from
    // the first colour.
    repeatRound(1);
}

TEST_F(LighthousePlay, BackUnderTheLoadingsFadeLeavesTheNextLevelFreeToLoad)
{
    start();
    // With the count already at its limit the level opens straight on round 1, so the white fade
    // lies over play and not over a tutorial.
    units::shared::game::RunRecord::of(10, "lighthouse").counter = Game::kTutorialStarts;
    pick(1);
    run("key back");  // the loading screen's white still fades over the first round
    EXPECT_NE(stage(), nullptr) << "the back waits for the loading screen to go";
    run("wait 1");
    run("key back");
    ASSERT_TRUE(waitFor([] { return stage() == nullptr && game().flow().selecting(); }, 5));
    pick(2);
    ASSERT_TRUE(waitFor(turn, 20)) << "level 2 loads and plays";
    // Four buttons prove that level 2 was loaded, as level 1 has three.
    EXPECT_EQ(Game::rowOf(*stage()).size(), 4U);
}

}  // namespace
