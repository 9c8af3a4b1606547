/*
 * Plays the feelings game by touch and compares its answers, doors, presents and film with the
 * game's own state. SetUp opens the game at its level buttons; from there a test picks a level,
 * skips the tutorial if there is one, and answers three questions for each present until the
 * closing film. Helpers wait for the state they need before they tap, because doors refuse taps
 * until they have opened and again once one was heard. Doors are numbered from 0 and present slots
 * from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit4/feelingsgame/Game.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit4::feelingsgame::Game;

/// Unit 4's feelings game played by touches on the simulated device, on the unit's built content.
class FeelingsPlay : public units_testing::DriveStage {
protected:
    // Leaves each test at the level buttons of a running game, so a test that needs other content
    // has to stop the program first.
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(4));
        startProgram({.seed = 7, .drawFrames = false});
        run("open 4 game");
    }
    // Throws std::bad_cast if another scene is current.
    static Game& game() { return dynamic_cast<Game&>(*current()); }
    // Pass starts as false when the level is expected not to start; otherwise the helper would
    // wait for play that never comes.
    void pickLevel(int level, bool starts = true)
    {
        ASSERT_TRUE(waitFor([] { return game().flow().ready() && current()->touchable(); }, 5))
            << "the buttons answer as soon as the scene has faded in";
        tapNode(*current()->getNodeByTag("button" + std::to_string(level)));
        if (starts) {
            ASSERT_TRUE(waitFor([] { return game().playing(); }, 10)) << "the level loads and starts";
        }
    }
    /// Skips the tutorial of the run's first game starts; the first question follows.
    void skipTutorial()
    {
        ASSERT_EQ(game().tutorial(), Game::TUTORIAL_1);
        run("wait 1");
        tapNode(*game().commonLayout()->skip_top_left());
        ASSERT_TRUE(waitFor([] { return game().tutorial() == Game::TUTORIAL_NONE; }, 4));
    }
    // The doors' touch areas are tagged with the bare numbers 0 to 2. The result is dereferenced
    // unchecked, so ask only while a question or the presents are on screen.
    [[nodiscard]] static velbric::core::Node& touchArea(unsigned door)
    {
        return *current()->getNodeByTag(std::to_string(door));
    }
    /// Waits until the question's three friends have come and the door wanted (the right one, or
    /// the one after it) takes taps.
    bool waitForDoors(unsigned afterRight = 0)
    {
        // The order of the conditions counts: the right door is asked for only once three feelings
        // are set. The remainder wraps past the last door, so with the right door 2 and afterRight
        // 1 it is door 0 that must take taps.
        return waitFor(
            [afterRight] {
                return !game().payoffMode() && game().emotions().size() == 3 &&
                       touchArea((game().correctDoor() + afterRight) % 3).touchable();
            },
            25);
    }
    /// Taps a door; a tap heard blocks every door until the next question.
    void tapDoor(unsigned door)
    {
        // Touchable before and not after is the proof that the tap arrived, so the second check
        // has to follow at once, before the next question opens the door again.
        ASSERT_TRUE(touchArea(door).touchable());
        tapNode(touchArea(door));
        EXPECT_FALSE(touchArea(door).touchable()) << "door " << door << " heard the tap";
    }
    /// Answers the question on the right door and checks what the question showed.
    void answerRight(std::vector<std::string>& asked)
    {
        ASSERT_TRUE(waitForDoors());
        // A set keeps one of each name, so the same friend behind two doors would leave fewer than
        // three.
        std::set<std::string> friends;
        for (unsigned d = 0; d < 3; ++d) {
            friends.insert(game().friendAt(d).value_or(""));
        }
        EXPECT_EQ(friends.size(), 3U) << "three different friends";
        EXPECT_EQ(game().emotions()[game().correctDoor()], game().mippoEmotion());
        // Copied before the tap, since the right answer brings another question with another
        // feeling.
        asked.push_back(game().mippoEmotion());
        const int before = game().corrects();
        tapDoor(game().correctDoor());
        // The third right answer of a round leads to the presents and not to another question, so
        // payoff mode ends the wait as well as a higher count does.
        ASSERT_TRUE(waitFor([&] { return game().corrects() == before + 1 || game().payoffMode(); }, 4))
            << "the right friend brings the next question";
    }
    /// Takes the present of door 1 once the three friends hold theirs.
    void takePresent()
    {
        ASSERT_TRUE(waitFor([] { return game().payoffMode() && touchArea(1).touchable(); }, 15));
        tapDoor(1);
        // Callers read the slots or the number of presents straight after this helper, so the time
        // the present needs is waited out here.
        run("wait 1.2");
    }
    [[nodiscard]] static float slotFilled(int slot)
    {
        // A slot is a group whose second child is the filled picture, and its alpha is the result.
        // A missing slot gives -1, which cannot be mistaken for empty or filled.
        auto group =
            dynamic_cast<velbric::core::NodeGroup*>(current()->getNodeByTag("slot" + std::to_string(slot)).get());
        return group != nullptr ? group->getNodeAt(1).alpha() : -1;
    }
    /// When each door starts to open, seconds after `from`, looked at every frame.
    std::vector<double> doorOpenings(double from)
    {
        // Watches the doors one after another, so the times hold only if they open in the order 0,
        // 1, 2. A door that stays shut is given up 10 s after from and reported as about 10.
        std::vector<double> at;
        for (unsigned d = 0; d < 3; ++d) {
            while (game().doors()->isShut(d) && now() - from < 10) {
                run("wait 0.0166");
            }
            at.push_back(now() - from);
        }
        return at;
    }
};

TEST_F(FeelingsPlay, LevelOneAsksSixFeelingsOfItsTwoRoundsGivesTwoPresentsAndEndsOnTheClosingFilm)
{
    pickLevel(1);
    // The feeling "excited" is not among the six this level asks, so the wait goes past it to the
    // first real question.
    skipTutorial();
    // The first question waits for the intro line, then the doors open 1, 2.5 and 4 s after it.
    ASSERT_TRUE(waitFor([] { return !game().mippoEmotion().empty() && game().mippoEmotion() != "excited"; }, 5));
    auto& intro = *base::cast<velbric::assets::Audio>(game().sceneData()->getAudioById("vo_fg_lvl1intro"));
    ASSERT_TRUE(waitFor([&] { return !intro.playing(); }, 10));
    const double introEnd = now();
    const auto openings = doorOpenings(introEnd);
    // A door shows its first open picture a frame (1/12 s) after it starts to open.
    EXPECT_NEAR(openings[0], 1 + 1.0 / 12, 0.1);
    // The picture's delay is the same for each door and cancels out in a difference: 2.5 - 1 = 1.5
    // here and 4 - 1 = 3 below. That allows a tolerance of 0.02, just above the 0.0166 s step of
    // the measurement.
    EXPECT_NEAR(openings[1] - openings[0], 1.5, 0.02);
    EXPECT_NEAR(openings[2] - openings[0], 3, 0.02);
    shot("feelings-question");

    std::vector<std::string> asked;
    for (int q = 0; q < 3; ++q) {
        answerRight(asked);
    }
    // Sets ignore the order of asking, and three questions giving three different feelings means
    // that none came twice in the round.
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()), (std::set<std::string>{"sad", "happy", "scared"}));
    ASSERT_TRUE(waitFor([] { return game().payoffMode(); }, 5));
    run("wait 4");
    shot("feelings-presents");
    takePresent();
    EXPECT_EQ(slotFilled(1), 1);
    shot("feelings-present-taken");
    // Without this the second set would still hold the first round's feelings.
    asked.clear();
    for (int q = 0; q < 3; ++q) {
        answerRight(asked);
    }
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()), (std::set<std::string>{"shy", "angry", "brave"}));
    takePresent();
    EXPECT_EQ(slotFilled(2), 1);
    EXPECT_EQ(game().numPresents(), 2U);
    ASSERT_TRUE(waitFor([] { return game().finalPayoff(); }, 5)) << "the closing film 4 s after the present";
    // Taken as soon as the film is seen to begin; the 4 s wait and the picture below lie inside
    // the 8 s measured from here.
    const double filmStart = now();
    run("wait 4");
    shot("feelings-closing-film");
    ASSERT_TRUE(waitFor([] { return current()->getNodeByTag("button1") != nullptr; }, 6));
    EXPECT_NEAR(now() - filmStart, 8, 0.1) << "the levels return 8 s into the film";
    EXPECT_FALSE(game().playing());
}

TEST_F(FeelingsPlay, LevelsTwoAndThreeReachTheirPayoffsAndBackStopsTheFilm)
{
    for (const int level : {2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        pickLevel(level);
        // Both levels are played in one run, and the tutorial belongs to the run's first starts,
        // so it is skipped only when it shows.
        if (game().tutorial() == Game::TUTORIAL_1) {
            skipTutorial();
        }
        const unsigned rounds = level == 2 ? 3 : 5;
        for (unsigned r = 0; r < rounds; ++r) {
            std::vector<std::string> asked;
            for (int q = 0; q < 3; ++q) {
                answerRight(asked);
            }
            takePresent();
        }
        EXPECT_EQ(game().numPresents(), rounds);
        // Level two gives three presents, which fill slots 3 to 5, and level three gives five, for
        // slots 1 to 5.
        for (unsigned slot = level == 2 ? 3 : 1; slot <= 5; ++slot) {
            EXPECT_EQ(slotFilled(static_cast<int>(slot)), 1) << "slot " << slot;
        }
        ASSERT_TRUE(waitFor([] { return game().finalPayoff(); }, 5));
        run("wait 3");
        // Makes sure that a film is there to be stopped; otherwise the null check after Back would
        // prove nothing.
        ASSERT_NE(game().payoffFilm(), nullptr);
        tapNode(*current()->getNodeByTag("common_back"));
        ASSERT_TRUE(waitFor([] { return current()->getNodeByTag("button1") != nullptr; }, 2))
            << "back during the film returns at once";
        EXPECT_EQ(game().payoffFilm(), nullptr) << "and the film has stopped with its layer";
    }
}

TEST_F(FeelingsPlay, AChildWhoTapsTheWrongFriendOrNeverTapsIsHelpedAlong)
{
    pickLevel(2);
    skipTutorial();
    // Waits for the door after the right one, because the doors open at different times and that
    // is the one to be tapped.
    ASSERT_TRUE(waitForDoors(1));
    const std::string feeling = game().mippoEmotion();
    for (int miss = 0; miss < 3; ++miss) {  // Always the wrong friend: the question comes again.
        ASSERT_TRUE(waitForDoors(1));
        // Worked out again at each miss, as the question starts anew. A right door of 2 gives (2 +
        // 1) % 3 = 0.
        const unsigned wrong = (game().correctDoor() + 1) % 3;
        tapDoor(wrong);
        ASSERT_TRUE(waitFor([] { return game().emotions().empty(); }, 6)) << "the question starts again";
        EXPECT_EQ(game().mippoEmotion(), feeling) << "with Mippo's feeling kept";
        EXPECT_EQ(game().corrects(), 0);
    }
    // Never a tap: the prompt names Mippo's feeling 6 s after the third friend, then every 10 s,
    // and help shows only the right door from its third use.
    ASSERT_TRUE(waitFor([] { return game().emotions().size() == 3; }, 8));
    ASSERT_TRUE(waitFor([] { return game().commonLayout()->help()->visible(); }, 3));
    shot("feelings-waiting");
    // The line's id is built from the feeling, so "sad" gives "vo_fg_sadidle"; "brave" has an id
    // that does not follow the pattern.
    const std::string prompt =
        game().mippoEmotion() == "brave" ? "vo_fg_braveidle_like_mippo" : "vo_fg_" + game().mippoEmotion() + "idle";
    auto& line = *base::cast<velbric::assets::Audio>(game().sceneData()->getAudioById(prompt));
    ASSERT_TRUE(waitFor([&] { return line.playing(); }, 6));
    // The prompt has to fall silent in between, or the next wait would be met by the same playing
    // and show no repeat.
    ASSERT_TRUE(waitFor([&] { return !line.playing(); }, 10));
    ASSERT_TRUE(waitFor([&] { return line.playing(); }, 10)) << "the prompt comes again";
    for (int help = 0; help < 3; ++help) {
        tapNode(*game().commonLayout()->help());
        run("wait 0.2");
    }
    run("wait 3.5");
    for (unsigned d = 0; d < 3; ++d) {
        // Both sides are booleans: a door must be shut exactly when it is not the right one, so an
        // open wrong door fails as much as a shut right one.
        EXPECT_EQ(game().doors()->isShut(d), d != game().correctDoor()) << "door " << d;
    }
    shot("feelings-third-help");
    tapDoor(game().correctDoor());
    ASSERT_TRUE(waitFor([] { return game().corrects() == 1; }, 5)) << "the right friend ends the question";
}

}  // namespace

namespace {

TEST_F(FeelingsPlay, AMissingMovieIsReportedAndTheLevelsComeBack)
{
    // SetUp has already started the game, and the movies have to be gone before the program starts
    // again.
    stopProgram();
    // remove() deletes a single entry: a symlink goes without its target, and a directory with
    // content makes it throw. The deletion below then works on what install() has put in its
    // place.
    std::filesystem::remove(storage / "unit4");
    install(4);
    std::filesystem::remove_all(storage / "unit4" / "data" / "feelingsgame" / "videos" / "okki");
    startProgram({.seed = 7, .drawFrames = false});
    run("open 4 game");
    pickLevel(1, false);
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 8)) << "the levels again";
    EXPECT_FALSE(game().playing());
    // Selecting alone is not enough: the buttons must also take touches again, or the child would
    // be stuck after the failed load.
    ASSERT_TRUE(waitFor([] { return game().flow().ready() && current()->touchable(); }, 3)) << "and they answer";
}

}  // namespace
