/*
 * Tests the pieces that board game challenges share, the clock, the countdown, the trophy screen
 * and the help pause, on made-up pictures and scenes. Calls to run move the stage's time on, so
 * the checks between them look at chosen moments of an animation. Board stands in for the host
 * that a challenge talks to and keeps hold of what it hands out, so that a test can look at it.
 * The help tests watch a steadily moving node to tell a frozen scene from a running one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "kidora/KidoraScene.h"
#include "units/shared/boardgame/BoardHost.h"
#include "units/shared/boardgame/ChallengeClock.h"
#include "units/shared/boardgame/Countdown.h"
#include "units/shared/boardgame/HelpPause.h"
#include "units/shared/boardgame/TrophyScene.h"
#include "units/shared/common/Script.h"
#include "units/support/KitStage.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/ui/ImageNode.h"

namespace {

using base::make;
using base::Ref;
using namespace units::shared::boardgame;
using velbric::core::Node;
using velbric::core::NodeGroup;

using BoardPieces = kit_testing::KitStage;

// Makes states t0, t1 and so on with no pictures in them, enough for tests that read the state's
// index. With 9 states the indexes run from 0 to 8.
Ref<velbric::assets::Sequence> face(int states)
{
    std::vector<Ref<velbric::assets::SequenceState>> list;
    for (int i = 0; i < states; ++i) {
        list.push_back(make<velbric::assets::SequenceState>(
            "t" + std::to_string(i), std::vector<Ref<velbric::assets::Animation>>{}, std::vector<double>{}));
    }
    return make<velbric::assets::Sequence>("timer", "", std::move(list));
}

TEST_F(BoardPieces, TheClockShowsItsFaceRingsOnceAtZeroAndShakesAroundWhereItStood)
{
    auto clock = make<ChallengeClock>(face(9), nullptr, nullptr);
    clock->setPosition(20, 20);
    scene->addNode(clock);
    EXPECT_EQ(clock->sequence()->stateIndex(), 0);
    // The percentage is what is left: at 0.25 three quarters are gone, and 0.75 * 8 = 6. At 0 the
    // face reaches its last index, 8.
    clock->setPercentage(0.25);
    EXPECT_EQ(clock->sequence()->stateIndex(), 6);
    clock->setPercentage(0);
    EXPECT_TRUE(clock->rang());
    EXPECT_EQ(clock->sequence()->stateIndex(), 8);
    clock->setPercentage(0);  // Again while it shakes: refused quietly, nothing keyed twice.
    // Once it has rung, the clock keeps its last face, even when it is told that half the time is
    // left.
    clock->setPercentage(0.5);
    EXPECT_EQ(clock->sequence()->stateIndex(), 8);
    bool moved = false;
    // Thirty steps of 0.05 s make 1.5 s, inside the shake. The limits alone would also pass for a
    // clock that stood still, so moved records that it left its place.
    for (int i = 0; i < 30; ++i) {
        run(0.05);
        EXPECT_LE(std::abs(clock->x() - 20), 4.0F);
        EXPECT_LE(std::abs(clock->y() - 20), 2.0F);
        moved = moved || clock->x() != 20 || clock->y() != 20;
    }
    EXPECT_TRUE(moved);
    run(1);
    EXPECT_FALSE(clock->animator().playing());  // Over after 1.95 s.
}

TEST_F(BoardPieces, TheCountdownShowsThreeTwoOneFadingAndCallsItsListenerOnceAtThreeSecondsThenLeaves)
{
    int calls = 0;
    double at = -1;
    auto countdown = make<Countdown>(nullptr, nullptr, [&] {
        ++calls;
        at = now();
    });
    // Taken just before the node is added, since the countdown's time starts with the scene.
    const double start = now();
    scene->addNode(countdown);
    run(0.5);
    EXPECT_LT(countdown->alpha(), 0.9F);  // The first number fades over its second.
    // Brings the total to 1.05 s, just into the second number.
    run(0.55);
    EXPECT_GT(countdown->alpha(), 0.9F);  // The next shows at full opacity.
    // The total is now 3.25 s, past the end, so the listener must have been called.
    run(2.2);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(at - start, Countdown::kSeconds, 0.05);
    // The countdown has taken itself off the scene and been disposed; the test's own Ref keeps the
    // object readable.
    EXPECT_EQ(countdown->parent(), nullptr);
    EXPECT_TRUE(countdown->disposed());
    run(3);
    EXPECT_EQ(calls, 1);
}

/// The trophy screen of a made-up board: the nodes the screen needs, as plain nodes.
Ref<NodeGroup> trophyScreen()
{
    auto screen = make<NodeGroup>();
    auto alien = make<NodeGroup>();
    alien->_setId("alien");
    auto mask = make<velbric::ui::ImageNode>();
    mask->_setId("mask");
    alien->addNode(mask);
    screen->addNode(alien);
    // Looked up by id, so these names have to match the ones the trophy screen asks for. Two cups
    // are enough for the cases below.
    for (const char* id : {"cheer", "comfort", "trophy1", "trophy2"}) {
        auto node = make<NodeGroup>();
        node->_setId(id);
        screen->addNode(node);
    }
    return screen;
}

/// A board game scene as a challenge sees it, with no board behind it.
class Board : public kidora::KidoraScene, public BoardHost {
public:
    // Player 2 gets green and the test gives player 2 the turn, so a green mask shows that the
    // colour came from the player whose turn it is.
    Board() : KidoraScene(nullptr, false, ONREMOVE_STOP) { config_.at(2).color = kColorGreen; }
    Config& config() override { return config_; }
    ChallengeLink& challenges() override { return link; }
    Ref<ChallengeClock> createTimer() override { return make<ChallengeClock>(face(9), nullptr, nullptr); }
    Ref<Countdown> createCountdown(std::function<void()> done) override
    {
        return make<Countdown>(nullptr, nullptr, std::move(done));
    }
    void help(const std::vector<Ref<velbric::assets::Audio>>& /*lines*/) override {}
    bool skip(Node& /*button*/) override { return false; }
    bool inHelp() const override { return false; }
    TrophyArt trophyArt() override
    {
        TrophyArt art;
        art.screen = trophyScreen();
        // Keeps the screen that is handed out, so the test can inspect its nodes afterwards.
        shown = art.screen;
        return art;
    }
    TallyArt tallyArt() override { return {}; }
    Ref<kidora::KidoraScene> boardScene() override { return Ref<kidora::KidoraScene>(this); }

    Config config_;
    ChallengeLink link;
    Ref<NodeGroup> shown;
};

TEST_F(BoardPieces, TheTrophyScreenShowsTheCountInThePlayersColourReportsItOnceAndReturnsToTheSameBoard)
{
    struct Case {
        int trophies;
        bool cheer;
        bool secondCup;
    };
    // Two trophies cheer and show both cups, one cheers with a single cup, and none shows the
    // comforting node and no cup.
    for (const Case& c : {Case{2, true, true}, Case{0, false, false}, Case{1, true, false}}) {
        auto board = make<Board>();
        board->config_.players = 2;
        board->config_.turn = 2;
        auto challenge = make<kidora::KidoraScene>();
        game->setScene(challenge);
        run(1);  // Past the challenge's own arrival.
        auto trophies = make<TrophyScene>(Ref<kidora::KidoraScene>(board), c.trophies + 0);
        challenge->addNode(trophies);
        // Board fills in shown when the trophy screen asks for its art, so this line has to follow
        // the screen's creation and adding.
        auto& shown = *board->shown;
        EXPECT_EQ(base::cast<velbric::ui::ImageNode>(shown.byId<NodeGroup>("alien")->getNodeById("mask"))->color(),
                  kColorGreen);
        EXPECT_EQ(shown.getNodeById("cheer")->visible(), c.cheer);
        EXPECT_EQ(shown.getNodeById("comfort")->visible(), !c.cheer);
        const double popped = TrophyScene::kFirstTrophy + TrophyScene::kNextTrophy + 0.1;
        // The look is taken once the second cup is due, but at least 0.1 s before the screen ends.
        // The later run adds the rest, so the two together come to seconds() + 0.1 whatever value
        // before has.
        const double before = std::min(popped, trophies->seconds() - 0.1);
        run(before);
        EXPECT_EQ(shown.getNodeById("trophy1")->visible(), c.trophies >= 1);
        EXPECT_EQ(shown.getNodeById("trophy2")->visible(), c.secondCup);
        EXPECT_FALSE(board->link.reported());
        run(trophies->seconds() - before + 0.1);
        EXPECT_TRUE(trophies->reported());
        // Taking the count also clears the report, so reported() being false further down means
        // that no second one came.
        EXPECT_EQ(board->link.takeTrophies(), c.trophies);
        run(1);
        EXPECT_EQ(game->scene(), board.get()) << c.trophies;
        EXPECT_FALSE(board->disposed());
        EXPECT_TRUE(challenge->disposed());
        EXPECT_FALSE(board->link.reported());  // Reported once only.
        // The board is still the current scene, so the fixture's scene is put back before the
        // board is disposed of. The next case starts from there too.
        game->setScene(scene);
        run(0.2);
        board->dispose();
    }
}

}  // namespace

namespace {

/// A node moving right at 100 units a second for 10 s, started before any help.
Ref<Node> mover(velbric::core::Scene& scene)
{
    auto node = make<NodeGroup>();
    scene.addNode(node);
    node->animator().moveTo(1000, 0, 100);
    node->animator().play();
    return node;
}

TEST_F(BoardPieces, AHelpFreezesTheSceneWhileItsScriptPlaysAndThenEverythingGoesOn)
{
    auto owner = make<NodeGroup>();
    // The pause refers to its owner, so the owner is declared first and, as locals go in reverse
    // order, outlives it.
    units::shared::boardgame::HelpPause pause(*owner);
    // Set beforehand so that the later check shows the help giving touch back.
    scene->setTouchable(true);
    auto node = mover(*scene);
    run(0.5);
    const float before = node->x();
    auto script = make<units::shared::common::Script>(owner.get());
    script->wait(2);
    pause.help(script);
    EXPECT_TRUE(pause.inHelp());
    EXPECT_FALSE(scene->touchable());
    run(1.5);
    EXPECT_FLOAT_EQ(node->x(), before);  // Frozen while the help plays.
    // 2.5 s in total, past the script's 2 s wait.
    run(1);
    EXPECT_FALSE(pause.inHelp());
    EXPECT_TRUE(scene->touchable());
    run(0.5);
    // Half a second at 100 units a second is about 50, so 20 leaves a wide margin.
    EXPECT_GT(node->x(), before + 20);
}

TEST_F(BoardPieces, TheSkipQuestionAsksFirstAndASecondPressSkipsWithNothingLeftFrozen)
{
    auto owner = make<NodeGroup>();
    units::shared::boardgame::HelpPause pause(*owner);
    auto node = mover(*scene);
    auto button = make<NodeGroup>();
    scene->addNode(button);
    EXPECT_FALSE(pause.skip(*button, nullptr));
    EXPECT_TRUE(pause.inHelp());
    run(1);
    const float frozen = node->x();
    // Two seconds after the question began, so the press below still falls within its 3 s.
    run(1);
    EXPECT_FLOAT_EQ(node->x(), frozen);
    EXPECT_TRUE(pause.skip(*button, nullptr));  // Within the question's 3 s: skip.
    EXPECT_FALSE(pause.inHelp());
    run(0.5);
    EXPECT_GT(node->x(), frozen + 20);
    // The button must be left at full opacity after the skip.
    EXPECT_FLOAT_EQ(button->alpha(), 1);

    EXPECT_FALSE(pause.skip(*button, nullptr));  // Unanswered, the question ends by itself.
    // Longer than the question's 3 s, so it has ended with no second press.
    run(3.5);
    EXPECT_FALSE(pause.inHelp());
    EXPECT_FALSE(pause.skip(*button, nullptr));  // A new question, not a skip.
}

}  // namespace
