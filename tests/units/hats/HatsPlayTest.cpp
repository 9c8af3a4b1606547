/*
 * Plays the hat-sorting game by simulated touches and checks what a child would see and hear, from
 * the level buttons to the finish. A test opens the program, picks a level, drags the hats onto
 * their owners, waits for the answers to open and taps one. That order matters, since the later
 * helpers reach through the playing level, which is null before it starts and after it ends. Tests
 * about sounds first empty the list of heard ones, so that a match comes from the step being
 * checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/shared/game/RunRecord.h"
#include "units/support/DriveStage.h"
#include "units/unit13/game/CharacterSecuence.h"
#include "units/unit13/game/Characteres.h"
#include "units/unit13/game/ContainersHat.h"
#include "units/unit13/game/Game.h"
#include "units/unit13/game/Hat.h"
#include "units/unit13/game/Questions.h"
#include "units/unit13/game/TheGame.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using units::unit13::game::Game;
using units::unit13::game::Hat;
using units::unit13::game::TheGame;

/// Unit 13's sorting hats played by touches on the simulated device, on the unit's built content.
class HatsPlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(13));
    }
    /// Starts the program in `language`, as a run whose first `tutorials` level starts are over.
    void open(const std::string& language = "en", unsigned tutorials = 2)
    {
        startProgram({.seed = 7, .language = language, .drawFrames = false});
        // Set after the program starts and before the game opens, so the count is in place for the
        // first level start. With 0 or 1 the next start plays the tutorial; with 2 it goes
        // straight to the first round.
        units::shared::game::RunRecord::of(13, "hats").counter = tutorials;
        run("open 13 game");
        ASSERT_NE(dynamic_cast<Game*>(current()), nullptr);
    }
    // The reference cast throws std::bad_cast when another kind of node is current, so call this
    // only while the game is open.
    static Game& game() { return dynamic_cast<Game&>(*current()); }
    // Dereferences playing(), so wait until that is non-null first, and fetch the level again
    // after it has ended.
    static TheGame& level() { return *game().playing(); }

    void pickLevel(int level)
    {
        // A tap is worth sending only once the selection takes touches; coming back from a level,
        // that can take a moment.
        ASSERT_TRUE(waitFor([] { return game().flow().ready() && current()->touchable(); }, 15));
        tapNode(*current()->getNodeByTag("button_" + std::to_string(level)));
        ASSERT_TRUE(waitFor([] { return game().playing() != nullptr; }, 15)) << "the level loads and starts";
    }
    /// Waits until the round's hats lie on the shelf and may be carried.
    bool waitForHats(double seconds = 20)
    {
        return waitFor(
            [] {
                auto* l = game().playing();
                // The null check comes first because the level may end between two polls; the
                // remaining terms rule out a running tutorial, a blocked tray, an open question
                // and a shelf not yet filled.
                return l != nullptr && !l->tutorialPlaying() && l->tray().touchable() && !l->question() &&
                       !l->tray().getHats().empty();
            },
            seconds);
    }
    /// A finger carries `hat` to (x, y).
    void carry(const Hat& hat, float x, float y)
    {
        // The start point is read at the moment of the call, so the hat should be at rest, not
        // gliding.
        const auto [hx, hy] = centre(hat.node());
        stroke(hx, hy, x, y, 4, 0.02);
    }
    /// Carries every hat onto its friend; the time the last one was placed.
    double sortAll()
    {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns a double.
        EXPECT_TRUE(waitForHats());
        // A copy of the list, so the loop does not depend on what placing a hat does to the tray's
        // own.
        auto hats = level().tray().getHats();
        for (const auto& hat : hats) {
            const auto* friendNode = level().row().find(hat->owner());
            const auto [x, y] = centre(friendNode->node());
            carry(*hat, x, y);
            // The status is true while a hat is still free and false once it sits on a friend.
            EXPECT_FALSE(hat->getStatus()) << hat->getType() << " sits on " << hat->owner();
        }
        // Read straight after the last drop, so a caller can measure the delay until the question.
        return now();
    }
    /// Waits until the answers are open.
    bool waitForAnswers()
    {
        return waitFor([] { return game().playing() != nullptr && level().row().answering(); }, 20);
    }
    /// Taps a friend, or yes or no.
    void answer(const std::string& word)
    {
        ASSERT_TRUE(waitForAnswers());
        auto& q = level().questions();
        if (word == "yes" || word == "no") {
            // The cast gives both branches the common type Node&, which is what the tap needs.
            tapNode(word == "yes" ? static_cast<velbric::core::Node&>(q.yes()) : q.no());
        } else {
            // Any other word is looked up as a friend's tag, so it must name one in the current
            // round.
            tapNode(level().row().find(word)->node());
        }
    }
    /// Waits for round `round` (from 0) to start.
    bool waitForRound(int round)
    {
        // The number moves on as soon as a round is answered, before the new hats are out, so
        // follow this with waitForHats() or sortAll() before touching a hat.
        return waitFor([round] { return game().playing() != nullptr && level().round() == round; }, 20);
    }
};

TEST_F(HatsPlay, LevelOneByTouchesEndsInTheDanceAndTheMusicStartsAfresh)
{
    open();
    pickLevel(1);
    ASSERT_TRUE(waitForHats()) << "the third start goes straight to the first round";
    const auto& friends = level().row().active();
    ASSERT_EQ(friends.size(), 2U);
    EXPECT_EQ(friends[0]->id(), "drakko");
    EXPECT_FLOAT_EQ(friends[0]->node().x(), 362);
    EXPECT_EQ(friends[1]->id(), "mippo");
    EXPECT_FLOAT_EQ(friends[1]->node().x(), 662);
    shot("hats-round");
    // A hat dropped on the wrong friend is not placed and glides back.
    auto hats = level().tray().getHats();
    auto yellow = *std::ranges::find_if(hats, [](const auto& h) { return h->owner() == "drakko"; });
    const auto [mx, my] = centre(level().row().find("mippo")->node());
    carry(*yellow, mx, my);
    EXPECT_TRUE(yellow->getStatus());
    // Gives the rejected hat time to glide home before its height is compared.
    run("wait 0.5");
    EXPECT_NEAR(yellow->node().y(), yellow->shelfY(), 1) << "back on the shelf";

    heard();
    const double placed = sortAll();
    // Six hats in all, two for Drakko and four for Mippo, which is why "mippo" is the right first
    // answer below.
    EXPECT_EQ(friends[0]->getNumHats(), 2);
    EXPECT_EQ(friends[1]->getNumHats(), 4);
    shot("hats-sorted");
    std::vector<double> times;
    ASSERT_TRUE(waitForAnswers());
    const auto ids = heard(&times);
    const auto q = std::ranges::find(ids, "vo_hs4_lvl1r1");
    ASSERT_NE(q, ids.end());
    // Times and ids run in parallel, so the question's index picks its start time: with the last
    // hat placed at 30.0 s, it must begin between 30.7 and 30.9 s.
    EXPECT_NEAR(times[static_cast<std::size_t>(q - ids.begin())] - placed, 0.8, 0.1) << "the question, 0.8 s on";

    const std::vector<std::string> answers{"mippo", "okki", "no", "yes", "bommi", "drakko", "bommi", "okki"};
    for (int round = 0; round < 8; ++round) {
        // Round 0 was already sorted above, where its question was timed.
        if (round > 0) {
            ASSERT_TRUE(waitForRound(round));
            sortAll();
        }
        if (round == 2) {
            ASSERT_TRUE(waitForAnswers());
            shot("hats-yes-no");
        }
        answer(answers[static_cast<std::size_t>(round)]);
        // With no wrong tap the count is one ahead of the index: 1 after round 0, 8 after round 7.
        EXPECT_EQ(level().goodAnswers(), static_cast<unsigned>(round + 1));
    }
    ASSERT_TRUE(waitFor([] { return level().finished(); }, 10));
    // Drops the sounds of the rounds, so the selection music found at the end must have started
    // after the finish.
    heard();
    run("wait 2");
    shot("hats-dance");
    EXPECT_TRUE(level().screen().getNodeById("goddfinsh", true)->visible());
    auto& d = game().data();
    EXPECT_TRUE(d.audio_music_sortinghats_final()->playing());
    EXPECT_FALSE(d.audio_music_sortinghats_game()->playing());
    // Taken after the 2 s wait, so about 4 s of the 6 s dance are left to measure.
    const double finish = now();
    ASSERT_TRUE(waitFor([] { return game().playing() == nullptr; }, 6));
    EXPECT_NEAR(now() - finish, 4, 0.2) << "the dance lasts 6 s";
    EXPECT_FALSE(d.audio_music_sortinghats_final()->playing());
    EXPECT_TRUE(d.audio_music_sortinghats_game()->playing()) << "the music afresh at the level selection";
    EXPECT_TRUE(has(heard(), "music_sortinghats_game"));
}

TEST_F(HatsPlay, AWrongFirstAnswerAsksAgainAndOneWhoNeverAnswersReachesTheSadFinish)
{
    open("es");
    pickLevel(1);
    sortAll();
    answer("drakko");  // Wrong: Mippo has the most.
    // Drops the first asking of the question, so the search below can find only the repeat.
    heard();
    std::vector<double> times;
    const double wrong = now();
    ASSERT_TRUE(waitForAnswers());
    const auto ids = heard(&times);
    const auto again = std::ranges::find(ids, "vo_hs4_lvl1r1");
    ASSERT_NE(again, ids.end()) << "the question again";
    EXPECT_NEAR(times[static_cast<std::size_t>(again - ids.begin())] - wrong, 2, 0.1);
    answer("mippo");
    EXPECT_EQ(level().goodAnswers(), 1U) << "right on the second try counts";

    // From here on the child sorts but never answers: each round ends unanswered.
    for (int round = 1; round < 8; ++round) {
        ASSERT_TRUE(waitForRound(round));
        sortAll();
        // An unanswered round takes about 10 + 10 + 3 s from the opening of the answers, well
        // inside 40 s. After the last round, index 7, the number reaches 8, one past the end.
        ASSERT_TRUE(waitFor([round] { return level().round() == round + 1; }, 40)) << "round " << round;
    }
    ASSERT_TRUE(waitFor([] { return level().finished(); }, 10));
    run("wait 2");
    shot("hats-sad");
    EXPECT_TRUE(level().screen().getNodeById("badfinish", true)->visible());
    EXPECT_EQ(level().goodAnswers(), 1U);
    auto& d = game().data();
    ASSERT_TRUE(waitFor([] { return game().playing() == nullptr; }, 6));
    EXPECT_TRUE(d.audio_music_sortinghats_game()->playing()) << "the music plays on";
    // The list was last emptied when the question was repeated, so this covers the silent rounds,
    // the sad finish and the return to the selection.
    EXPECT_FALSE(has(heard(), "music_sortinghats_game")) << "and does not start again";
}

TEST_F(HatsPlay, AnAnswerWhileTheNoAnswerLineWaitsEndsTheRoundOnce)
{
    open();
    pickLevel(1);
    sortAll();
    ASSERT_TRUE(waitForAnswers());
    // 10 s bring the question again, 10 s more the no-answer line; the round then waits 3 s.
    ASSERT_TRUE(waitFor([this] { return has(heard(), "vo_hs6_idlenoanswer"); }, 30));
    // Falls inside the 3 s wait, while the answers are still open and the time-out is already
    // pending.
    answer("mippo");
    EXPECT_EQ(level().round(), 1);
    // Longer than the 3 s time-out: if it were still alive, the round would now be 2.
    run("wait 4");
    EXPECT_EQ(level().round(), 1) << "the pending time-out no longer ends the round";
    EXPECT_EQ(level().goodAnswers(), 1U);
    ASSERT_TRUE(waitForRound(1));
    ASSERT_TRUE(waitForHats());
    // Exact equality holds because the hats are not sorted yet, so the answer time has not begun
    // to run down.
    EXPECT_DOUBLE_EQ(level().answerLeft(), TheGame::kTimeAnswer) << "the new round counts from full";
}

TEST_F(HatsPlay, BackKillsTheLevelsTweensAndTheLevelActsNoMore)
{
    open();
    pickLevel(1);
    sortAll();
    answer("mippo");  // The friends dance, then leave in tweens whose end starts the next round.
    // Leaves the level in the middle of its farewell, with work still pending when back is tapped.
    run("wait 1");
    heard();
    tapNode(*current()->getNodeByTag("common_back"));
    ASSERT_TRUE(waitFor([] { return game().playing() == nullptr && game().flow().selecting(); }, 5));
    // Long enough for a surviving tween to start the next round and be heard.
    run("wait 12");
    const auto ids = heard();
    for (const char* id : {"vo_hs3_lvl1go1", "vo_hs3_lvl1go2", "vo_hs3_lvl1go3", "music_sortinghats_final"}) {
        EXPECT_FALSE(has(ids, id)) << id << " after back";
    }
    EXPECT_TRUE(game().flow().selecting());
    EXPECT_TRUE(game().data().audio_music_sortinghats_game()->playing()) << "the music starts again";
}

TEST_F(HatsPlay, HelpAnswersAlikeAfterASkippedTutorialAndOnAStartWithout)
{
    for (const unsigned tutorials : {0U, 2U}) {
        SCOPED_TRACE(tutorials == 0 ? "the first start, its tutorial skipped" : "the third start, no tutorial");
        open("en", tutorials);
        pickLevel(1);
        if (tutorials == 0) {
            ASSERT_TRUE(waitFor([] { return level().tutorialPlaying(); }, 5));
            run("wait 3");
            tapNode(*current()->getNodeByTag("common_skip"));
        }
        ASSERT_TRUE(waitForHats());
        // Counts the hats not yet placed, reading the tray afresh at each call so that before and
        // after can be compared.
        const auto free = [] {
            const auto hats = level().tray().getHats();
            return std::ranges::count_if(hats, [](const auto& hat) { return hat->getStatus(); });
        };
        const auto before = free();
        auto& help = *current()->getNodeByTag("common_help");
        // Its three steps: two lines, then the leftmost friend's hats put on with the third.
        for (const char* line : {"vo_hs3_lvl1go1", "vo_hs3_lvl1go3", "vo_hs3_lvl1go2"}) {
            ASSERT_TRUE(waitFor([&] { return help.touchable(); }, 10)) << "help is offered again";
            // Emptied before each press, so a line spoken earlier cannot pass for the answer to
            // this one.
            heard();
            tapNode(help);
            EXPECT_TRUE(waitFor([&] { return has(heard(), line); }, 2)) << line;
        }
        EXPECT_LT(free(), before) << "the third press puts hats on";
    }
}

TEST_F(HatsPlay, TheFirstTwoStartsPlayTheTutorialSkippedOrNotAndLevelsTwoAndThreeEnd)
{
    open("en", 0);
    pickLevel(2);
    ASSERT_TRUE(waitFor([] { return level().tutorialPlaying(); }, 5));
    run("wait 3");
    shot("hats-tutorial");
    tapNode(*current()->getNodeByTag("common_skip"));
    ASSERT_TRUE(waitForHats()) << "skipped, the first round starts";
    EXPECT_EQ(level().row().active().front()->id(), "mippo_policeman");
    // Leaves level 2 unfinished; its start still counts, as the total of two tutorials below
    // shows.
    tapNode(*current()->getNodeByTag("common_back"));
    pickLevel(3);
    ASSERT_TRUE(waitFor([] { return level().tutorialPlaying(); }, 5)) << "the second start plays it too";
    ASSERT_TRUE(waitForHats(90)) << "played out, it hands over to the first round";
    EXPECT_EQ(Game::tutorialsPlayed(), 2U);
    // Level 3 to its finish: rounds of up to 22 hats on the shelf, ten on Rufa.
    for (int round = 0; round < 8; ++round) {
        ASSERT_TRUE(waitForRound(round));
        sortAll();
        if (round == 1) {
            shot("hats-ten-on-rufa");
        }
        if (round == 6) {
            shot("hats-four-friends");
        }
        // The argument is read from the current round's table before the tap, which matters
        // because answering moves the level on to the next round.
        answer(std::string(level().table().answer));
    }
    ASSERT_TRUE(waitFor([] { return level().finished(); }, 10));
    ASSERT_TRUE(waitFor([] { return game().playing() == nullptr; }, 8));
    pickLevel(2);
    ASSERT_TRUE(waitForHats()) << "the third start has no tutorial";
    for (int round = 0; round < 8; ++round) {
        ASSERT_TRUE(waitForRound(round));
        sortAll();
        answer(std::string(level().table().answer));
    }
    ASSERT_TRUE(waitFor([] { return level().finished(); }, 10));
    EXPECT_EQ(level().goodAnswers(), 8U);
}

}  // namespace
