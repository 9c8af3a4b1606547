/*
 * Plays the friendship game by touch: a level is picked, the tutorial skipped, and clouds are
 * dragged into the basket until the payoff. The helpers build on each other, as answerRight calls
 * dragCloud, which waits for cloud() to find one that can be taken. The tests read the question,
 * error count, stars and final screen from the running Game. pickLevel must come before any helper
 * that needs a level in play, and what the run remembers decides whether skipTutorial has a
 * tutorial to skip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kidora/Kidora.h"
#include "units/shared/FallingOverlay.h"
#include "units/shared/RunMemory.h"
#include "units/shared/game/StarRow.h"
#include "units/support/DriveStage.h"
#include "units/unit5/game/Clouds.h"
#include "units/unit5/game/Game.h"
#include "units/unit5/game/RoundsGame.h"
#include "units/unit5/game/snow/Snow.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit5::game::Game;
using velbric::core::Node;
using velbric::core::NodeGroup;

/// Unit 5's friendship game played by touches on the simulated device, on the unit's built content.
class CloudsPlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        // The tutorial depends on how many levels the run has already started, so each test begins
        // with a cleared memory.
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(5));
        startProgram({.seed = 11, .drawFrames = false});
        run("open 5 game");
    }
    static Game& game() { return dynamic_cast<Game&>(*current()); }
    void pickLevel(int level)
    {
        // Readiness alone is not enough, because a tap on a scene that takes no touches would be
        // lost.
        ASSERT_TRUE(waitFor([] { return game().flow().ready() && current()->touchable(); }, 5));
        tapNode(*current()->getNodeByTag("button" + std::to_string(level)));
        ASSERT_TRUE(waitFor([] { return game().playing(); }, 10)) << "the level loads and starts";
    }
    void skipTutorial()
    {
        ASSERT_EQ(game().tutorial(), Game::TUTORIAL_1);
        run("wait 1");
        tapNode(*game().commonLayout().skip_top_left());
        // Waiting for asking() as well means that the new game has posed its first question when
        // the helper returns.
        ASSERT_TRUE(waitFor([] { return game().tutorial() == Game::TUTORIAL_NONE && game().asking(); }, 8));
    }
    /// A cloud of that action drifting on the stage, free to take; none yet.
    [[nodiscard]] static Node* cloud(const std::string& tag)
    {
        // Checked first so that the clouds are not asked for while no level is in play.
        if (!game().playing()) {
            return nullptr;
        }
        auto& holder = game().clouds().container();
        for (int i = 0; i < holder.nodeCount(); ++i) {
            Node& c = holder.getNodeAt(i);
            // A cloud counts as free when it takes touches, is almost fully opaque, carries no
            // user object and drifts well inside the screen, so the drag that follows can catch
            // it.
            if (c.tag() == tag && c.touchable() && c.alpha() > 0.9 && !c.userObject().has_value() && c.x() > 150 &&
                c.x() < 700 && game().gameNode().touchable()) {
                return &c;
            }
        }
        return nullptr;
    }
    /// Drags a cloud of `tag` into the basket (or beside it) once one drifts by.
    void dragCloud(const std::string& tag, bool intoBasket = true)
    {
        // Clouds drift by in turn and the wanted one may be far back in the row, hence the long
        // limit.
        ASSERT_TRUE(waitFor([&] { return cloud(tag) != nullptr; }, 60)) << "a " << tag << " cloud comes by";
        const auto [x, y] = centre(*cloud(tag));
        // The first point lies in the basket and the second low on the left, clear of it.
        const float toX = intoBasket ? 510 : 150;
        const float toY = intoBasket ? 620 : 700;
        run("down 1 " + std::to_string(x) + " " + std::to_string(y));
        for (int step = 1; step <= 4; ++step) {
            // Each move covers a quarter of the way: from x 310 to 510 the finger passes 360, 410,
            // 460 and 510, with a short wait at each so that the game follows the drag.
            run("move 1 " + std::to_string(x + (toX - x) * static_cast<float>(step) / 4) + " " +
                std::to_string(y + (toY - y) * static_cast<float>(step) / 4));
            run("wait 0.05");
        }
        run("up 1");
    }
    [[nodiscard]] static float starLit(int star)
    {
        auto& row = game().stars().row();
        // Stars are counted from 1 but the row's children from 0. The second child of a star is
        // its lit picture, whose opacity tells how far it is lit.
        return dynamic_cast<NodeGroup&>(row.getNodeAt(star - 1)).getNodeAt(1).alpha();
    }
    /// Answers the question asked now with its right cloud, and waits for the next one or the
    /// level's final screen.
    void answerRight()
    {
        // Target and question number are copied before the drag, since the game moves on to the
        // next question during the waits below.
        const std::string target = game().correctAction().target;
        const unsigned question = game().question();
        dragCloud(target);
        // A right drop clears the errors, so this holds even after wrong ones.
        EXPECT_EQ(game().numErrors(), 0U);
        // The star is not lit at the moment of the drop; the wait covers the time until it shines
        // fully.
        run("wait 3.3");
        EXPECT_NEAR(starLit(static_cast<int>(question)), 1, 0.01) << "the question's star is lit";
        // The final screen and the end of asking are tested before the target, so the last
        // question of a level ends the wait too.
        ASSERT_TRUE(waitFor(
            [&] { return game().finalScreen() || !game().asking() || game().correctAction().target != target; }, 15))
            << "the next question comes after the friendly thing is shown";
    }
    // The level buttons exist only in the selection, so finding the first one tells that it is
    // back.
    [[nodiscard]] static bool selectionShows() { return current()->getNodeByTag("button1") != nullptr; }
};

TEST_F(CloudsPlay, LevelOneAsksItsFourQuestionsPosesOneAgainAfterFiveMissesAndEndsOnConfetti)
{
    pickLevel(1);
    skipTutorial();
    EXPECT_EQ(game().correctAction().target, "share");
    // The row of four stars and the first cloud of the set, which leaves 1152 after 4 s.
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        auto& star = game().stars().row().getNodeAt(i);
        xs.push_back(star.x());
        EXPECT_EQ(star.y(), 50);
    }
    // Four stars 80 apart are centred on 512: the middle of 392 and 632.
    EXPECT_EQ(xs, (std::vector<float>{392, 472, 552, 632}));
    ASSERT_TRUE(waitFor([] { return game().clouds().container().nodeCount() > 0; }, 5));
    Node& first = game().clouds().container().getNodeAt(0);
    EXPECT_EQ(first.x(), units::unit5::game::Clouds::kStartX);
    const double released = now();
    // The cloud is already in the holder but stands at its start; the first change of x marks the
    // moment it sets off.
    ASSERT_TRUE(waitFor([&] { return first.x() < units::unit5::game::Clouds::kStartX; }, 6));
    EXPECT_NEAR(now() - released, 4, 0.15) << "the level's gap";
    run("wait 10");
    // The way from 1152 to -384 is 1536 long, so half of it leaves the cloud at 1152 - 768 = 384;
    // the 40 allows for the waves.
    EXPECT_NEAR(first.x(), 384, 40) << "about halfway along its wavy way from 1152 to -384 after half of its 20 s";
    shot("clouds-question");

    // Beside the basket: no error. Five wrong drops in it: the card again, for 4 s.
    const std::string wrong = game().correctAction().distractors.front();
    dragCloud(wrong, false);
    run("wait 0.5");
    EXPECT_EQ(game().numErrors(), 0U);
    for (unsigned miss = 1; miss <= Game::kErrorsToAskAgain; ++miss) {
        dragCloud(wrong);
        if (miss == 1) {
            run("wait 0.4");
            shot("clouds-wrong");
        }
        // The count runs 1, 2, 3, 4 and is back at 0 on the fifth miss, which the remainder
        // expresses: 5 % 5 = 0.
        ASSERT_TRUE(waitFor([&] { return game().numErrors() == miss % Game::kErrorsToAskAgain; }, 3));
    }
    auto& card = game().roundsGame().questionsImageContainer();
    ASSERT_EQ(card.nodeCount(), 1);
    EXPECT_EQ(card.alpha(), 1);
    run("wait 3.5");
    EXPECT_EQ(card.alpha(), 1) << "the card stays 4 s";
    // Together with the 3.5 s before, 4.5 s have passed, enough for the 4 s and the fading out.
    run("wait 1");
    EXPECT_LT(card.alpha(), 0.01);

    std::vector<std::string> asked;
    while (game().playing() && game().asking() && !game().finalScreen()) {
        asked.push_back(game().correctAction().target);
        if (asked.size() == 2) {
            run("wait 1");
            shot("clouds-card");
        }
        answerRight();
        // Stops a level that would ask on without end; the comparison below then fails on the
        // extra entry.
        if (asked.size() > 4) {
            break;
        }
    }
    // "share" heads the list because the five misses posed the same question again and did not
    // skip it.
    EXPECT_EQ(asked, (std::vector<std::string>{"share", "hug", "helpful", "play"}));
    ASSERT_TRUE(waitFor([] { return game().finalScreen(); }, 5)) << "the payoff of the level's only round";
    EXPECT_EQ(game().confeti()->pieces().count(), units::unit5::game::snow::Snow::kPieces);
    run("wait 1.5");
    shot("clouds-final");
    ASSERT_TRUE(waitFor([] { return selectionShows(); }, 6)) << "the levels come back at the payoff's end";
}

TEST_F(CloudsPlay, LevelsTwoAndThreePlayTheirRoundsToTheirPayoffsWithTheirStars)
{
    struct Case {
        int level;
        std::vector<std::string> asked;
        int finalStars;
    };
    // Level 3 asks the questions of levels 1 and 2 in their order and adds three more, 4 + 6 + 3 =
    // 13, and the payoff shows one star for each question.
    const std::vector<Case> cases{{2, {"fair", "cooperate", "talk", "generous", "thoughtful", "giggle"}, 6},
                                  {3,
                                   {"share", "hug", "helpful", "play", "fair", "cooperate", "talk", "generous",
                                    "thoughtful", "giggle", "comfort", "encourage", "celebrate"},
                                   13}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        pickLevel(c.level);
        skipTutorial();  // The first two level selections of a run lead to the tutorial.
        if (c.level == 2) {
            std::vector<float> xs;
            for (int i = 0; i < game().stars().row().nodeCount(); ++i) {
                xs.push_back(game().stars().row().getNodeAt(i).x());
            }
            // Three stars, 80 apart, are again centred on 512. The row belongs to the round, while
            // the payoff counts the whole level.
            EXPECT_EQ(xs, (std::vector<float>{432, 512, 592})) << "round 2 has three stars";
        }
        std::vector<std::string> asked;
        // The size limit ends the loop even if the level went on asking; the final screen is then
        // missing and the test fails.
        while (game().playing() && game().asking() && !game().finalScreen() && asked.size() < c.asked.size()) {
            asked.push_back(game().correctAction().target);
            answerRight();
        }
        EXPECT_EQ(asked, c.asked);
        ASSERT_TRUE(waitFor([] { return game().finalScreen(); }, 5));
        // The payoff's second child holds the stars earned in the level.
        auto& stars =
            dynamic_cast<NodeGroup&>(dynamic_cast<NodeGroup&>(*game().gameNode().getNodeByTag("payoff")).getNodeAt(1));
        EXPECT_EQ(stars.nodeCount(), c.finalStars);
        ASSERT_TRUE(waitFor([] { return selectionShows(); }, 6));
    }
    // The third selection of the run: no tutorial any more.
    pickLevel(1);
    EXPECT_EQ(game().tutorial(), Game::TUTORIAL_NONE);
}

TEST_F(CloudsPlay, NothingOfASkippedTutorialOrOfAReleasedCloudRunsOn)
{
    pickLevel(1);
    ASSERT_TRUE(waitFor([] { return game().asking() && game().clouds().container().nodeCount() > 0; }, 5));
    EXPECT_EQ(game().clouds().order(), (std::vector<std::string>{"share", "comfort", "celebrate", "helpful"}))
        << "the tutorial's clouds come in a fixed order, the right one second";
    // Skip while the hand carries the comfort cloud down: its steps must not reach the new game.
    ASSERT_TRUE(waitFor(
        [] { return game().commonLayout().hand()->visible() && game().commonLayout().hand()->alpha() > 0.9; }, 30));
    // Gives the hand time to be on its way with the cloud, so the skip cuts into a movement that
    // is running.
    run("wait 0.8");
    tapNode(*game().commonLayout().skip_top_left());
    ASSERT_TRUE(waitFor([] { return game().tutorial() == Game::TUTORIAL_NONE && game().asking(); }, 8));
    EXPECT_EQ(game().correctAction().target, "share");
    EXPECT_EQ(game().question(), 1U);
    // Six seconds are watched one by one, so a late step of the tutorial would show up in the
    // second it happens.
    for (int i = 0; i < 6; ++i) {
        run("wait 1");
        EXPECT_EQ(game().question(), 1U) << "no step of the tutorial moves the new game on";
        EXPECT_LT(starLit(1), 0.01);
    }
    // A wrong cloud dropped just before the right one floats back, but counts no error any more.
    const std::string target = game().correctAction().target;
    std::string wrong;
    // Both clouds must be free at the same moment, or the wait for the second would let the wrong
    // one finish its way back first.
    ASSERT_TRUE(waitFor(
        [&] {
            for (const auto& d : game().correctAction().distractors) {
                if (cloud(target) != nullptr && cloud(d) != nullptr) {
                    wrong = d;
                    return true;
                }
            }
            return false;
        },
        60));
    dragCloud(wrong);
    // No wait stands between the two drags: the wrong cloud must still be floating back when the
    // right one lands.
    dragCloud(target);
    run("wait 2");
    // The 2 s give the wrong cloud time to end its return, which is when a miss would be counted.
    EXPECT_EQ(game().numErrors(), 0U) << "the right drop cleared the count, and the late return adds none";
    ASSERT_TRUE(waitFor([] { return game().question() == 2; }, 15));
    // Back from play: the level selection again.
    tapNode(*game().commonLayout().back());
    ASSERT_TRUE(waitFor([] { return selectionShows(); }, 3));
    EXPECT_FALSE(game().playing());
}

TEST_F(CloudsPlay, TheLanguageButtonOfTheLevelsSwitchesTheVoicesAndIsKeptInTheSettings)
{
    ASSERT_TRUE(waitFor([] { return game().flow().ready() && current()->touchable(); }, 5));
    auto& sentence = *game().data().audio_vo_share2();
    // The spoken line's length serves as its mark: the same object must report another length once
    // the Spanish recording is in place.
    const double english = sentence.duration();
    tapNode(*game().commonLayout().locale_bottom_left());
    EXPECT_EQ(game().game()->locale(), "es");
    EXPECT_NE(sentence.duration(), english) << "the game's lines are the Spanish ones";
    EXPECT_TRUE(game().commonLayout().locale_bottom_left()->selected());
    // A second program start reads the settings afresh, so the language must have been stored and
    // not merely held by the first one.
    startProgram({.seed = 11, .drawFrames = false});
    EXPECT_EQ(kidora::Kidora::instance()->config().locale(), "es") << "the settings keep the choice";
}

TEST_F(CloudsPlay, AChildWhoWaitsHearsAPromptTwelveSecondsAfterTheQuestionAndThenEveryFifteen)
{
    pickLevel(1);
    skipTutorial();
    auto& d = game().data();
    // Either of the two idle lines may be the prompt, so both are looked at.
    const auto prompting = [&] { return d.audio_vo_frg_idle1()->playing() || d.audio_vo_frg_idle2()->playing(); };
    ASSERT_TRUE(waitFor([] { return game().commonLayout().help()->visible(); }, 12)) << "help shows after the question";
    // The help button appearing marks the end of the question, and the twelve seconds are counted
    // from there.
    const double asked = now();
    ASSERT_TRUE(waitFor(prompting, 14));
    EXPECT_NEAR(now() - asked, 12, 0.2);
    const double first = now();
    // The first prompt must fall silent before the next wait, which would otherwise end at once on
    // the same line.
    ASSERT_TRUE(waitFor([&] { return !prompting(); }, 10));
    ASSERT_TRUE(waitFor(prompting, 16));
    // Measured from start to start, so the prompt's own length is part of the fifteen seconds.
    EXPECT_NEAR(now() - first, 15, 0.2);
    // Help asks the question again; pressed while it speaks, it only starts the wait afresh.
    tapNode(*game().commonLayout().help());
    // The question's sentence, kept by reference to see whether either press of help sets it
    // speaking.
    auto& sentence = *game().correctAction().audio2;
    EXPECT_FALSE(sentence.playing()) << "a prompt was still speaking";
    // Help asks again only in silence, so the prompt has to end before the second press.
    ASSERT_TRUE(waitFor([&] { return !prompting(); }, 10));
    tapNode(*game().commonLayout().help());
    EXPECT_TRUE(sentence.playing());
}

}  // namespace
