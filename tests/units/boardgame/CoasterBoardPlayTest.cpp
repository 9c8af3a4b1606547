#include <gtest/gtest.h>

#include <string>

#include "units/boardgame/ChallengeStage.h"
#include "units/unit12/game/BoardRow.h"
#include "units/unit12/game/numbercoaster/CoasterChallenge.h"
#include "units/unit12/game/numbercoaster/Wagons.h"

namespace {

using units::unit12::game::numbercoaster::CoasterChallenge;
using units::unit12::game::numbercoaster::QuestionType;

class CoasterBoardPlay : public board_testing::ChallengeStage<CoasterChallenge> {
protected:
    /// Opens the coaster for player 1 on `level`.
    void open(int level, bool firstVisit)
    {
        board = base::make<board_testing::TestBoard>();
        board->settings.level = level;
        board->settings.turn = 1;
        board->settings.at(1).color = units::shared::boardgame::kColorGreen;
        challenge = base::make<CoasterChallenge>(base::Ref<kidora::KidoraScene>(board), nullptr, firstVisit);
        game->setScene(challenge);
        run(1);
        ASSERT_NE(challenge->play(), nullptr);
    }
    units::unit12::game::numbercoaster::Wagons& wagons() { return *challenge->play()->wagons; }
    /// Skips the tutorial when one holds the game, and waits until the child can answer.
    void readyToAnswer()
    {
        auto& play = *challenge->play();
        if (play.tutorial) {
            EXPECT_TRUE(play.commonLayout->skip_top_right()->visible());
            EXPECT_TRUE(play.gamePaused);
            const double left = challenge->secondsLeft();
            run(1);
            EXPECT_EQ(challenge->secondsLeft(), left) << "the clock waits for the tutorial";
            tapNode(*play.commonLayout->skip_top_right());
            step();
        }
        for (int i = 0; i < 100 && !(wagons().answering() && play.layout->touchable()); ++i) {
            run(0.1);
        }
        ASSERT_TRUE(wagons().answering());
    }
    /// Answers by taps, right or not, and pulls the lever.
    void answer(bool right)
    {
        const auto q = wagons().question();
        const int want = right ? q.answer() : q.answer() + 1;
        if (q.type == QuestionType::AnswerCard) {
            auto* card = wagons().card(want);
            ASSERT_NE(card, nullptr);
            tapNode(*card);
        } else {
            for (int i = 0; i < 12 && wagons().carsOnTrain() < want && wagons().carsInYard() > 0; ++i) {
                tapNode(*wagons().yardCars().back());
                run(0.3);
            }
            for (int i = 0; i < 12 && wagons().carsOnTrain() > want; ++i) {
                tapNode(*wagons().trainCars().back());
                run(0.3);
            }
        }
        run(0.3);
        tapNode(*challenge->play()->layout->lever_area());
        step();
        // The lever is down through the check and its ride, and the clock stands still.
        const double left = challenge->secondsLeft();
        run(1);
        EXPECT_EQ(challenge->secondsLeft(), left);
    }
    /// Waits for the next question, or for the end.
    void next()
    {
        for (int i = 0; i < 150 && !challenge->ended() && !wagons().answering(); ++i) {
            run(0.1);
        }
    }
};

// The first visit on level 1: one question in 25 s; a first miss gives it again, and right at the
// second try earns one trophy.
TEST_F(CoasterBoardPlay, FirstVisitOneQuestionRightAtTheSecondTryGivesOneTrophy)
{
    ASSERT_NO_FATAL_FAILURE(open(1, true));
    EXPECT_EQ(challenge->seconds(), 25);
    EXPECT_EQ(challenge->totalQuestions(), 1);
    EXPECT_TRUE(challenge->play()->tutorial) << "player 1 meets this type for the first time";
    EXPECT_FALSE(challenge->play()->commonLayout->back()->visible()) << "no way back but the trophies";
    shot("coaster_board_tutorial");
    ASSERT_NO_FATAL_FAILURE(readyToAnswer());
    EXPECT_TRUE(challenge->play()->commonLayout->help()->visible());
    EXPECT_LT(challenge->secondsLeft(), 25) << "the clock runs while the child answers";
    shot("coaster_board_question");
    const auto first = wagons().question();
    ASSERT_NO_FATAL_FAILURE(answer(false));
    next();
    ASSERT_FALSE(challenge->ended());
    EXPECT_EQ(wagons().question().first, first.first);
    EXPECT_EQ(wagons().question().second, first.second);
    ASSERT_NO_FATAL_FAILURE(answer(true));
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 1);
}

// The second visit on level 3: three questions in 35 s. One right, then the time runs out: the
// game stops taking answers and the trophy screen comes 3 s later with one trophy. Each type's
// tutorial comes once for the player.
TEST_F(CoasterBoardPlay, SecondVisitTheClockRunsOutIntoTheTrophiesEarnedSoFar)
{
    ASSERT_NO_FATAL_FAILURE(open(3, false));
    EXPECT_EQ(challenge->seconds(), 35);
    EXPECT_EQ(challenge->totalQuestions(), 3);
    ASSERT_NO_FATAL_FAILURE(readyToAnswer());
    ASSERT_NO_FATAL_FAILURE(answer(true));
    next();
    ASSERT_EQ(challenge->asked(), 2);
    EXPECT_EQ(challenge->answeredRight(), 1);
    const std::string key = "numbercoaster.tutorial.1." + std::to_string(challenge->play()->questionType);
    EXPECT_TRUE(board->settings.shown.contains(key));
    ASSERT_NO_FATAL_FAILURE(readyToAnswer());
    for (int i = 0; i < 400 && challenge->clockRuns(); ++i) {
        run(0.1);  // Nobody answers.
    }
    EXPECT_FALSE(challenge->clockRuns());
    EXPECT_EQ(challenge->secondsLeft(), 0);
    EXPECT_FALSE(challenge->play()->layout->touchable());
    run(2.5);
    EXPECT_FALSE(challenge->ended());
    run(1);
    EXPECT_TRUE(challenge->ended());
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 1);
}

TEST(CoasterRow, UnitTwelvesRowMakesTheCoaster)
{
    using units::shared::boardgame::Challenge;
    EXPECT_NE(units::unit12::game::kBoardRow.makerOf(Challenge::Coaster), nullptr);
}

}  // namespace
