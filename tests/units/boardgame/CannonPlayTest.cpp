#include <gtest/gtest.h>

#include <algorithm>

#include "units/boardgame/ChallengeStage.h"
#include "units/unit12/game/BoardRow.h"
#include "units/unit12/game/cannon/Cannon.h"
#include "velbric/ui/ActionEvent.h"

namespace {

using units::unit12::game::cannon::Cannon;
using units::unit12::game::cannon::Drop;
using units::unit12::game::cannon::Operation;

class CannonPlay : public board_testing::ChallengeStage<Cannon> {
protected:
    /// Opens the cannon for player 1 on `level` and waits until the cards are in play.
    void open(int level, bool firstVisit)
    {
        board = base::make<board_testing::TestBoard>();
        board->settings.level = level;
        board->settings.turn = 1;
        board->settings.at(1).color = units::shared::boardgame::kColorGreen;
        challenge = base::make<Cannon>(base::Ref<kidora::KidoraScene>(board), nullptr, firstVisit);
        game->setScene(challenge);
        run(1);
        ASSERT_FALSE(challenge->round().outcome().clockRuns());  // The story is told first.
        EXPECT_EQ(challenge->inside(), challenge->round().question().first);
        shot("cannon_story");
        for (int i = 0; i < 300 && !challenge->round().outcome().clockRuns(); ++i) {
            run(0.1);
        }
        ASSERT_TRUE(challenge->round().outcome().clockRuns());
        EXPECT_EQ(challenge->inside(), challenge->round().question().answer());
    }
    /// The card that shows `number`, or one that does not when `number` is 0.
    velbric::core::Node& card(int number)
    {
        const auto& cards = challenge->cards();
        const auto it = std::ranges::find_if(cards, [&](const auto& c) {
            const int n = challenge->numberOf(*c);
            return number == 0 ? n != challenge->round().question().answer() : n == number;
        });
        return **it;
    }
    /// Drags `node` by touches to (x, y) and lets go.
    void drag(velbric::core::Node& node, float x, float y)
    {
        const auto b = node.getBounds(challenge.get());
        const float x0 = b.x + b.width / 2;
        const float y0 = b.y + b.height / 2;
        touch(platform::TouchPhase::Began, x0, y0);
        step();
        touch(platform::TouchPhase::Moved, (x0 + x) / 2, (y0 + y) / 2);
        step();
        touch(platform::TouchPhase::Moved, x, y);
        step();
        touch(platform::TouchPhase::Ended, x, y);
        step();
        run(0.5);
    }
    void intoTheCannon(velbric::core::Node& node) { drag(node, Cannon::kSensorX, Cannon::kSensorY); }
    /// Presses the help button, shown or not, as a tap on it would.
    void pressHelp()
    {
        const auto buttons = challenge->getNodesByTag(challenge->commonData().tag_common_help());
        ASSERT_FALSE(buttons.empty());
        challenge->onActionEvent(velbric::ui::ActionEvent(buttons.front().get()));
    }
};

TEST_F(CannonPlay, LevelOneAdditionForgivesTheFirstWrongCardAndTheRightOneWinsATrophy)
{
    ASSERT_NO_FATAL_FAILURE(open(1, true));
    EXPECT_EQ(challenge->seconds(), 20);
    EXPECT_EQ(challenge->round().question().operation, Operation::Sum);
    shot("cannon_cards");
    // A card let go away from the cannon goes back and changes nothing.
    drag(card(0), 900, 300);
    EXPECT_EQ(challenge->round().forgiven(), 0);
    intoTheCannon(card(0));
    EXPECT_EQ(challenge->round().forgiven(), 1);
    EXPECT_FALSE(challenge->round().outcome().decided());
    EXPECT_LT(challenge->secondsLeft(), 20);  // The clock runs on through the retry.
    run(6);
    intoTheCannon(card(challenge->round().question().answer()));
    EXPECT_TRUE(challenge->round().outcome().decided());
    EXPECT_TRUE(challenge->round().right());
    // Help after the shot is not heard: no hint, no clock, no second ending.
    pressHelp();
    EXPECT_FALSE(challenge->hinting());
    EXPECT_FALSE(challenge->round().outcome().clockRuns());
    run(3);
    ASSERT_NE(challenge->film(), nullptr);
    shot("cannon_good_landing");
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 1);
}

TEST_F(CannonPlay, SubtractionOnLevelTwoFiresAtTheFirstWrongCardAndTheFilmShowsTheAnswer)
{
    ASSERT_NO_FATAL_FAILURE(open(2, false));
    EXPECT_EQ(challenge->seconds(), 45);
    EXPECT_EQ(challenge->round().question().operation, Operation::Rest);
    // Seven seconds of clock without a touch bring the hand, and the clock waits for it.
    run(7 + 0.2);
    EXPECT_TRUE(challenge->hinting());
    EXPECT_NEAR(challenge->secondsLeft(), 45 - 7, 0.2);
    intoTheCannon(card(0));  // A card picked up puts the hint away.
    EXPECT_TRUE(challenge->round().outcome().decided());
    EXPECT_FALSE(challenge->round().right());
    run(6);
    ASSERT_NE(challenge->film(), nullptr);
    shot("cannon_bad_landing");
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 0);
}

TEST_F(CannonPlay, TheClockRunningOutGivesNothingAndHelpAfterItIsNotHeard)
{
    ASSERT_NO_FATAL_FAILURE(open(3, true));
    EXPECT_EQ(challenge->seconds(), 10);
    tapTagged(challenge->commonData()
                  .tag_common_help()
                  .c_str());  // While answering, help shows a card going in and holds the clock.
    EXPECT_TRUE(challenge->hinting());
    const double left = challenge->secondsLeft();
    run(1);
    EXPECT_EQ(challenge->secondsLeft(), left);
    shot("cannon_hint");
    for (int i = 0; i < 100 && challenge->hinting(); ++i) {
        run(0.1);
    }
    EXPECT_FALSE(challenge->hinting());
    for (int i = 0; i < 300 && !challenge->round().outcome().decided(); ++i) {
        run(0.1);  // The idle hints hold the clock now and then.
    }
    EXPECT_TRUE(challenge->round().outcome().decided());
    EXPECT_EQ(challenge->secondsLeft(), 0);
    pressHelp();
    EXPECT_FALSE(challenge->hinting());
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 0);
}

TEST(CannonRow, UnitTwelvesRowMakesTheCannonAndBothRidesAndIsPlayable)
{
    using units::shared::boardgame::Challenge;
    const auto& row = units::unit12::game::kBoardRow;
    for (const Challenge kind : {Challenge::Cannon, Challenge::Coaster, Challenge::Slide}) {
        EXPECT_NE(row.makerOf(kind), nullptr) << static_cast<int>(kind);
    }
    EXPECT_TRUE(row.playable());
}

}  // namespace
