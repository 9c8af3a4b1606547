/*
 * Checks the cannon's rules as plain values, with no scene and no running clock. A question set is
 * picked by visit, and its rows and seconds are read by level; the deck hands out row indexes, and
 * a round judges the cards dropped on one question. Rounds go through a fixed order: build,
 * startAnswering, then drops or timeUp, after which the outcome is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "base/Error.h"
#include "units/unit12/game/cannon/CannonRules.h"

namespace {

using namespace units::unit12::game::cannon;

TEST(CannonRules, EachVisitAndLevelHasItsRowsClockAndOperation)
{
    struct Case {
        bool first;
        int level;
        std::size_t rows;
        double seconds;
        Question firstRow;
        Question lastRow;
    };
    const Operation S = Operation::Sum;
    const Operation R = Operation::Rest;
    const std::vector<Case> cases{
        {true, 1, 12, 20, {1, 1, S, {1, 2, 3}}, {6, 2, S, {7, 8, 9}}},
        {true, 2, 8, 15, {4, 2, S, {5, 6, 7}}, {7, 3, S, {9, 10, 11}}},
        {true, 3, 35, 10, {1, 5, S, {5, 6, 7}}, {9, 1, S, {9, 10, 11}}},
        {false, 1, 9, 60, {2, 1, R, {1, 2, 3}}, {6, 1, R, {4, 5, 6}}},
        {false, 2, 15, 45, {3, 2, R, {1, 2, 3}}, {10, 3, R, {6, 7, 8}}},
        {false, 3, 42, 30, {4, 3, R, {1, 2, 3}}, {10, 1, R, {8, 9, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.first ? "addition" : "subtraction") << " level " << c.level);
        const QuestionSet& set = questionSet(c.first);
        // Levels count from 1 but the row tables from 0, hence the shift by one.
        EXPECT_EQ(set.rows.at(static_cast<std::size_t>(c.level - 1)).size(), c.rows);
        EXPECT_EQ(secondsOf(set, c.level), c.seconds);
        EXPECT_EQ(questionAt(set, c.level, 0), c.firstRow);
        EXPECT_EQ(questionAt(set, c.level, c.rows - 1), c.lastRow);
        // Rows count from 0, so with 12 rows index 11 is the last, 6 + 2, and index 12 must throw
        // rather than wrap round.
        EXPECT_THROW((void)questionAt(set, c.level, c.rows), base::RangeError);
    }
    // Levels 0 and 4 lie just outside 1 to 3, one at each end.
    EXPECT_THROW((void)secondsOf(questionSet(true), 0), base::RangeError);
    EXPECT_THROW((void)questionAt(questionSet(false), 4, 0), base::RangeError);
}

TEST(CannonRules, EveryRowOffersItsAnswerAmongThreeCardsAndNoCardIsZero)
{
    for (const bool first : {true, false}) {
        const QuestionSet& set = questionSet(first);
        for (int level = 1; level <= 3; ++level) {
            for (std::size_t row = 0; row < set.rows.at(static_cast<std::size_t>(level - 1)).size(); ++row) {
                const Question q = questionAt(set, level, row);
                EXPECT_GE(q.answer(), 1);
                EXPECT_LE(q.answer(), 10);
                EXPECT_NE(std::ranges::find(q.cards, q.answer()), q.cards.end());
                // A set drops duplicates, so a size of 3 means that the three cards all differ.
                EXPECT_EQ(std::set<int>(q.cards.begin(), q.cards.end()).size(), 3U);
                EXPECT_GE(*std::ranges::min_element(q.cards), 1);
            }
        }
    }
    // The easiest board's 4 take away 1 keeps to the small cards.
    EXPECT_EQ(questionAt(questionSet(false), 1, 4), (Question{4, 1, Operation::Rest, {1, 2, 3}}));
    EXPECT_EQ(questionAt(questionSet(false), 2, 1), (Question{4, 2, Operation::Rest, {1, 2, 3}}));
}

TEST(CannonRules, TheDeckAsksEveryRowOnceBeforeAnyComesBackAndShufflesForAnotherTable)
{
    QuestionDeck deck;
    std::set<std::size_t> seen;
    for (int i = 0; i < 12; ++i) {
        seen.insert(deck.draw(12));
    }
    EXPECT_EQ(seen.size(), 12U);
    // Twelve different unsigned values with 11 as the largest can only be 0 to 11, so no row is
    // missing.
    EXPECT_EQ(*seen.rbegin(), 11U);
    // The next round of the same table again holds every row once.
    seen.clear();
    for (int i = 0; i < 12; ++i) {
        seen.insert(deck.draw(12));
    }
    EXPECT_EQ(seen.size(), 12U);
    // Another table (another level or visit) starts a deck of its own rows.
    deck.draw(12);
    // One row of a further round of 12 is already drawn here, so the switch to 8 rows comes while
    // the old table is partly used.
    seen.clear();
    for (int i = 0; i < 8; ++i) {
        seen.insert(deck.draw(8));
    }
    EXPECT_EQ(seen.size(), 8U);
    EXPECT_THROW((void)deck.draw(0), base::RangeError);
    EXPECT_EQ(&QuestionDeck::run(), &QuestionDeck::run());
}

TEST(CannonRules, DropsFireOrAreForgivenAndTheOutcomeIsDecidedOnce)
{
    const Question q = questionAt(questionSet(true), 1, 3);  // 2 + 2
    struct Case {
        int level;
        std::vector<int> drops;
        std::vector<Drop> results;
        int trophies;
    };
    // The answer is 4. On level 1 a first wrong card is forgiven, so 3 then 4 wins and 3 then 5
    // fires for nothing. On level 2 the first wrong card already fires. On level 3 the 3 dropped
    // after the winning 4 is ignored and the trophy stays.
    const std::vector<Case> cases{
        {1, {4}, {Drop::Fire}, 1},
        {1, {3, 4}, {Drop::Forgive, Drop::Fire}, 1},
        {1, {3, 5}, {Drop::Forgive, Drop::Fire}, 0},
        {2, {3}, {Drop::Fire}, 0},
        {3, {4, 3}, {Drop::Fire, Drop::Ignored}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", first card " << c.drops.front());
        CannonRound round(c.level, q);
        round.startAnswering();
        EXPECT_TRUE(round.outcome().clockRuns());
        for (std::size_t i = 0; i < c.drops.size(); ++i) {
            // Drops and results are paired by index, so each case needs as many results as drops.
            EXPECT_EQ(round.drop(c.drops[i]), c.results[i]);
        }
        EXPECT_TRUE(round.outcome().decided());
        EXPECT_EQ(round.outcome().trophies(), c.trophies);
        EXPECT_EQ(round.right(), c.trophies == 1);
        // Once decided, help is no longer heard and the clock cannot end it a second time.
        EXPECT_FALSE(round.outcome().helpAllowed());
        EXPECT_FALSE(round.outcome().clockRuns());
        // False means that this call decided nothing; the trophies are read again below to show
        // they are unchanged.
        EXPECT_FALSE(round.timeUp());
        EXPECT_EQ(round.outcome().trophies(), c.trophies);
    }
}

TEST(CannonRules, TimeUpDuringTheForgivenRetryGivesNothingAndStopsTheCards)
{
    CannonRound round(1, questionAt(questionSet(true), 1, 0));
    round.startAnswering();
    // Row 0 is 1 + 1, so 3 is wrong and uses up the forgiveness, while the 2 dropped after the
    // time is up would have been right.
    EXPECT_EQ(round.drop(3), Drop::Forgive);
    EXPECT_TRUE(round.outcome().helpAllowed());
    EXPECT_TRUE(round.timeUp());
    EXPECT_EQ(round.drop(2), Drop::Ignored);
    EXPECT_EQ(round.outcome().trophies(), 0);
    EXPECT_FALSE(round.outcome().helpAllowed());
}

}  // namespace
