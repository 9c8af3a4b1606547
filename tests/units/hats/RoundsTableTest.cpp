/*
 * Checks the table of rounds against itself, without running the game. The expected answer is
 * worked out from the hat counts and the question's line, then compared with the stored one, and
 * the counts are held to what shelf and stacks can take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "units/unit13/game/CharacterSecuence.h"
#include "units/unit13/game/GameData.h"
#include "units/unit13/game/RoundsTable.h"

namespace {

using namespace units::unit13::game;
using D = GameData;

/// What a round's line asks for, worked out from the hats each friend gets.
std::string expected(const RoundTable& round)
{
    const auto row = round.row();
    // On a tie, both searches return the first seat with that count.
    const auto most = std::ranges::max_element(row, {}, &Seat::hats);
    const auto fewest = std::ranges::min_element(row, {}, &Seat::hats);
    switch (round.line) {
        case D::AUDIO_VO_HS4_LVL1R1:
        case D::AUDIO_VO_HS4_LVL1R7:
        case D::AUDIO_VO_HS4_LVL1R8:
            return std::string(most->tag);
        case D::AUDIO_VO_HS4_LVL1R2:
        case D::AUDIO_VO_HS4_LVL1R5:
            return std::string(fewest->tag);
        case D::AUDIO_VO_HS4_LVL1R6:
        case D::AUDIO_VO_HS4_LVL2R6:
            for (const auto& seat : row) {
                // With 2, 5 and 8 hats the friend with 5 is returned; 2, 2 and 8 have none in
                // between.
                if (seat.hats != most->hats && seat.hats != fewest->hats) {
                    return std::string(seat.tag);
                }
            }
            return "";
        case D::AUDIO_VO_HS4_LVL1R3:
            // Compares the first two seats only, which is why the test demands exactly two friends
            // for yes or no.
            return row[0].hats == row[1].hats ? "yes" : "no";
        default:
            // Matches no friend's tag, so a round with a new line fails until its rule is added
            // above.
            return "no line of the game";
    }
}

TEST(HatsRounds, EveryAnswerFollowsItsQuestionAndEveryRoundFitsTheShelfAndTheStacks)
{
    for (int level = 1; level <= kLevels; ++level) {
        const auto rounds = configureLevels(level);
        for (int r = 0; r < kRoundsPerLevel; ++r) {
            const auto& round = rounds[static_cast<std::size_t>(r)];
            SCOPED_TRACE("level " + std::to_string(level) + " round " + std::to_string(r + 1));
            EXPECT_EQ(std::string(round.answer), expected(round));
            // Comparing the two booleans checks both directions: this line is always a yes-or-no
            // question, and no other line is.
            EXPECT_EQ(round.type == QuestionType::Boolean, round.line == D::AUDIO_VO_HS4_LVL1R3);
            EXPECT_TRUE(round.type == QuestionType::Count || round.friends == 2) << "yes or no between two friends";
            EXPECT_GE(round.totalHats(), 6);
            EXPECT_LE(round.totalHats(), 22) << "two planks of eleven";
            for (const auto& seat : round.row()) {
                EXPECT_NO_THROW((void)CharacterSecuence::looksOf(seat.tag)) << seat.tag;
                EXPECT_GE(seat.hats, 2);
                EXPECT_LE(seat.hats, 10) << seat.tag;
            }
        }
    }
    // A level past the last must be refused with an exception.
    EXPECT_THROW((void)configureLevels(4), std::out_of_range);
}

}  // namespace
