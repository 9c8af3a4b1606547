/*
 * Plays the identify challenge by tapping picture cards, once with a wrong pick on level 1 and
 * once without a mistake on level 3. The fixture finds the right card from the challenge's own
 * answer, so the tests hold whichever motion is asked. They check the pictures shown, the group
 * asked from and the trophies earned.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "units/boardgame/ChallengeStage.h"
#include "units/unit1/game/identify/Identify.h"

namespace {

using units::unit1::game::identify::Identify;

class IdentifyPlay : public board_testing::ChallengeStage<Identify> {
protected:
    void tapCard(bool right)
    {
        const int n = static_cast<int>(challenge->cards().size());
        // The wrong card is the one after the answer, wrapping round: with 2 cards and answer 1,
        // (1 + 1) % 2 gives 0. It needs at least two cards, or it would be the answer itself.
        const int i = right ? challenge->answer() : (challenge->answer() + 1) % n;
        tapNode(*challenge->cards().at(static_cast<std::size_t>(i)));
        run(right ? 2 : 0.5);
    }
    [[nodiscard]] bool askedFrom(unsigned group) const
    {
        const auto& motions = Identify::group(group);
        return std::any_of(motions.begin(), motions.end(),
                           [&](const Identify::Motion& m) { return m.card == challenge->asked().card; });
    }
};

TEST_F(IdentifyPlay, TwoPicturesOnLevelOneAndALookAgainCostsThatQuestionsCount)
{
    open(1, "identify");
    EXPECT_EQ(challenge->cards().size(), 2U);
    EXPECT_TRUE(askedFrom(1));
    tapCard(false);
    EXPECT_EQ(challenge->question(), 0);  // Still the same question: look again.
    tapCard(true);
    EXPECT_EQ(challenge->question(), 1);
    shot("identify_level1");
    tapCard(true);
    tapCard(true);
    // The first question was missed once, so only the other two count, which earns one trophy
    // instead of two.
    EXPECT_EQ(challenge->rightFirstTime(), 2);
    EXPECT_EQ(challenge->outcome().trophies(), 1);
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
    EXPECT_EQ(board->link.takeTrophies(), 1);
}

TEST_F(IdentifyPlay, LevelThreeAsksTheBoardsGroupOverFourPictures)
{
    open(3, "identify", 2);
    EXPECT_EQ(challenge->cards().size(), 4U);
    EXPECT_TRUE(askedFrom(2));
    EXPECT_FALSE(askedFrom(1));
    for (int i = 0; i < Identify::kQuestions; ++i) {
        if (i == 1) {
            shot("identify_level3");
        }
        tapCard(true);
    }
    EXPECT_EQ(challenge->outcome().trophies(), 2);
    ASSERT_NO_FATAL_FAILURE(backOnTheBoard());
}

}  // namespace
