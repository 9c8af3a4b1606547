#include <gtest/gtest.h>

#include "units/boardgame/ChallengeStage.h"
#include "units/shared/RunMemory.h"
#include "units/unit12/game/BoardRow.h"
#include "units/unit12/rides/waterslide/SlideChallenge.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit12::rides::waterslide::GameWaterSlide;
using units::unit12::rides::waterslide::Letter;
using units::unit12::rides::waterslide::SlideChallenge;

class SlidePlay : public board_testing::ChallengeStage<SlideChallenge> {
protected:
    void SetUp() override
    {
        ChallengeStage::SetUp();
        units::shared::RunMemory::resetAll();
        game->setDrawsFrames(false);  // The test reads the scene; a shot draws its frame.
    }
    /// Opens the slide on `level` for player 1 and skips the board's tutorial when it plays.
    void open(int level, bool firstVisit)
    {
        board = base::make<board_testing::TestBoard>();
        board->settings.level = level;
        board->settings.turn = 1;
        board->settings.at(1).color = units::shared::boardgame::kColorGreen;
        challenge = base::make<SlideChallenge>(base::Ref<kidora::KidoraScene>(board), nullptr, firstVisit);
        game->setScene(challenge);
        run(1);
        ASSERT_TRUE(challenge->nodeGame());
        EXPECT_FALSE(challenge->commonLayout()->back()->visible()) << "no way back from a challenge";
        if (challenge->commonLayout()->skip_top_left()->visible()) {
            shot("slide_board_tutorial");
            tapNode(*challenge->commonLayout()->skip_top_left());
        }
    }
    /// Runs until the question has been spoken and the clock runs.
    bool waitForClock(double seconds = 15)
    {
        for (double t = 0; t < seconds && !challenge->clockRuns(); t += 0.1) {
            run(0.1);
        }
        return challenge->clockRuns();
    }
    Letter& card(bool right)
    {
        for (int k = 1; k <= 3; ++k) {
            if ((challenge->letter(k).getID() == challenge->martians()) == right) {
                return challenge->letter(k);
            }
        }
        return challenge->letter(1);
    }
    /// Drags `letter`'s split by touches up onto the slide.
    void answer(Letter& letter)
    {
        const auto from = letter.boats()->getBounds(challenge.get());
        const auto to = challenge->nodeGame()->sensor()->getBounds(challenge.get());
        const float x0 = from.x + from.width / 2;
        const float y0 = from.y + from.height / 2;
        const float x = to.x + to.width / 2;
        const float y = to.y + to.height / 2;
        touch(platform::TouchPhase::Began, x0, y0);
        step();
        touch(platform::TouchPhase::Moved, (x0 + x) / 2, (y0 + y) / 2);
        step();
        touch(platform::TouchPhase::Moved, x, y);
        step();
        touch(platform::TouchPhase::Ended, x, y);
        step();
    }
    void check() { tapNode(*challenge->nodeGame()->semaphore()->btn_semaphore()); }
};

// The second visit on level 2: a 45 s clock that stands while a question is spoken, help that
// empties the rafts leaving nothing to test, and three right answers for 2 trophies.
TEST_F(SlidePlay, SecondVisitThreeRightAnswersGiveTwoTrophies)
{
    ASSERT_NO_FATAL_FAILURE(open(2, false));
    EXPECT_EQ(GameWaterSlide::boardTutorials(), 2u) << "a skipped tutorial counts";
    EXPECT_EQ(challenge->seconds(), 45);
    EXPECT_FALSE(challenge->clockRuns()) << "the question is spoken first";
    ASSERT_TRUE(waitForClock());
    shot("slide_board_question");

    // Help after a card went up puts it back and empties the rafts: the light tests nothing.
    answer(card(true));
    ASSERT_NE(challenge->answer(), 0);
    tapNode(*challenge->commonLayout()->help());
    EXPECT_FALSE(challenge->clockRuns()) << "the clock waits for the help";
    run(9);
    EXPECT_FALSE(challenge->nodeGame()->semaphore()->btn_semaphore()->touchable());
    EXPECT_EQ(challenge->answer(), 0);
    EXPECT_EQ(challenge->boat().room(1) + challenge->boat().room(2), 0);
    EXPECT_TRUE(challenge->clockRuns());

    for (int question = 1; question <= 3; ++question) {
        ASSERT_TRUE(waitForClock()) << question;
        EXPECT_GE(challenge->martians(), 4);
        EXPECT_LE(challenge->martians(), 6);
        answer(card(true));
        check();
        EXPECT_FALSE(challenge->clockRuns()) << "the ride takes no time";
        const double left = challenge->secondsLeft();
        run(2);
        EXPECT_EQ(challenge->secondsLeft(), left);
        if (question < 3) {
            for (int i = 0; i < 150 && challenge->trophies() < static_cast<std::uint32_t>(question); ++i) {
                run(0.1);
            }
            EXPECT_EQ(challenge->cycle(), static_cast<std::uint32_t>(question + 1));
        }
    }
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 2);
}

// The first visit on level 1: a 20 s clock, one idle prompt that holds it, then the time runs
// out while a card is held; the cards lock and the board gets nothing.
TEST_F(SlidePlay, FirstVisitTimeOutGivesNothing)
{
    ASSERT_NO_FATAL_FAILURE(open(1, true));
    EXPECT_EQ(challenge->seconds(), 20);
    ASSERT_TRUE(waitForClock());
    run(GameWaterSlide::kBoardIdle + 0.2);
    EXPECT_TRUE(challenge->script()->playing()) << "the idle prompt";
    EXPECT_NEAR(challenge->secondsLeft(), 20 - GameWaterSlide::kBoardIdle, 0.1);
    ASSERT_TRUE(waitForClock(10));
    run(GameWaterSlide::kBoardIdle + 0.2);
    EXPECT_TRUE(challenge->clockRuns()) << "one prompt a challenge";
    const auto from = card(false).boats()->getBounds(challenge.get());
    touch(platform::TouchPhase::Began, from.x + from.width / 2, from.y + from.height / 2);
    step();
    for (int i = 0; i < 80 && challenge->secondsLeft() > 0; ++i) {
        run(0.1);
    }
    EXPECT_FALSE(challenge->letter(1).touchable()) << "the cards lock at the time-out";
    touch(platform::TouchPhase::Ended, 300, 160);
    step();
    EXPECT_EQ(challenge->answer(), 0) << "a card let go after the time-out gives no answer";
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 0);
}

TEST(SlideRow, UnitTwelvesRowMakesTheSlide)
{
    using units::shared::boardgame::Challenge;
    EXPECT_NE(units::unit12::game::kBoardRow.makerOf(Challenge::Slide), nullptr);
}

}  // namespace
