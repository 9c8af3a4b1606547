/*
 * Feeds a level's round and error counter with wins and errors, and checks the step that each move
 * returns as well as the counts left afterwards. A table of move strings covers how a level ends,
 * with a fresh counter for each row. The later tests keep one counter across many calls, so there
 * each expectation depends on the calls before it, and only a new start clears both counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "units/shared/game/Rounds.h"

namespace {

using units::shared::game::Rounds;
using Step = Rounds::Step;

/// Plays `moves` ('w' a round won, 'e' an error) and gives the steps they led to.
std::vector<Step> play(Rounds& rounds, const std::string& moves)
{
    std::vector<Step> steps;
    for (const char m : moves) {
        // Any letter but 'w' counts as an error, so a mistyped move would not be noticed here.
        steps.push_back(m == 'w' ? rounds.win() : rounds.error());
    }
    return steps;
}

TEST(Rounds, ALevelIsWonWithItsLastRoundAndLostAtItsErrorLimit)
{
    constexpr Step P = Step::Play;
    constexpr Step N = Step::NextRound;
    constexpr Step W = Step::Won;
    constexpr Step L = Step::Lost;
    struct Case {
        const char* what;
        Rounds::Level level;
        std::string moves;
        std::vector<Step> steps;
        Rounds::Result result;
    };
    // Each row needs one step per move. In the first, the eighth 'w' is the last move and gives
    // Won, with three errors on the way. Result fields left out keep their defaults and are
    // compared too. After the end the counts differ: errors go on rising past the limit (2 with a
    // limit of 1), while wins stay at the number of rounds (2 after three wins).
    const Case cases[] = {
        {"eight rounds, errors below the limit",
         {.rounds = 8, .errorLimit = 6},
         "wewewwwwwew",
         {N, P, N, P, N, N, N, N, N, P, W},
         {.won = true, .roundsWon = 8, .rounds = 8, .errors = 3}},
        {"the limit reached",
         {.rounds = 8, .errorLimit = 4},
         "weeee",
         {N, P, P, P, L},
         {.lost = true, .roundsWon = 1, .rounds = 8, .errors = 4}},
        {"errors past the limit stay lost",
         {.rounds = 8, .errorLimit = 1},
         "ee",
         {L, L},
         {.lost = true, .rounds = 8, .errors = 2}},
        {"a won level stays won",
         {.rounds = 2, .errorLimit = 3},
         "www",
         {N, W, W},
         {.won = true, .roundsWon = 2, .rounds = 2}},
        {"no limit: never lost",
         {.rounds = 3, .errorLimit = 0},
         "eeeeeeeeeew",
         {P, P, P, P, P, P, P, P, P, P, N},
         {.roundsWon = 1, .rounds = 3, .errors = 10}},
        {"a single round",
         {.rounds = 1, .errorLimit = 2},
         "ew",
         {P, W},
         {.won = true, .roundsWon = 1, .rounds = 1, .errors = 1}},
        {"no rounds: won before it starts", {.rounds = 0, .errorLimit = 2}, "w", {W}, {.won = true, .rounds = 0}},
        {"a negative limit is none", {.rounds = 2, .errorLimit = -3}, "eee", {P, P, P}, {.rounds = 2, .errors = 3}},
    };
    for (const Case& c : cases) {
        Rounds rounds;
        rounds.start(c.level);
        EXPECT_EQ(play(rounds, c.moves), c.steps) << c.what;
        const auto r = rounds.result();
        EXPECT_EQ(r.won, c.result.won) << c.what;
        EXPECT_EQ(r.lost, c.result.lost) << c.what;
        EXPECT_EQ(r.roundsWon, c.result.roundsWon) << c.what;
        EXPECT_EQ(r.rounds, c.result.rounds) << c.what;
        EXPECT_EQ(r.errors, c.result.errors) << c.what;
    }
}

TEST(Rounds, ALevelChoiceStartsAfreshAndEachLevelKeepsItsOwnLimit)
{
    Rounds rounds;
    // The counter is reused straight after a loss, so start has to clear the lost state as well as
    // the errors.
    for (const int limit : {6, 5, 4}) {
        rounds.start({.rounds = 8, .errorLimit = limit});
        EXPECT_EQ(rounds.round(), 1);
        EXPECT_EQ(rounds.errors(), 0);
        EXPECT_EQ(rounds.errorsLeft(), limit);
        // Stops one error short of the limit: with 6, five errors return Play and the sixth loses.
        for (int e = 1; e < limit; ++e) {
            EXPECT_EQ(rounds.error(), Step::Play) << limit;
        }
        EXPECT_EQ(rounds.errorsLeft(), 1);
        EXPECT_EQ(rounds.error(), Step::Lost) << limit;
        EXPECT_EQ(rounds.errorsLeft(), 0);
    }
    rounds.start({.rounds = 3});
    // Here -1 marks a missing limit, while 0 means that the limit is reached.
    EXPECT_EQ(rounds.errorsLeft(), -1) << "no limit";
}

TEST(Rounds, AStepBackAndFreshCountsKeepWhatTheGameKeeps)
{
    Rounds rounds;
    rounds.start({.rounds = 2, .errorLimit = 3});
    EXPECT_FALSE(rounds.back()) << "nothing to step back from in the first round";
    EXPECT_EQ(rounds.round(), 1);
    EXPECT_EQ(rounds.win(), Step::NextRound);
    EXPECT_EQ(rounds.error(), Step::Play);
    EXPECT_TRUE(rounds.back());
    EXPECT_EQ(rounds.round(), 1);
    EXPECT_EQ(rounds.errors(), 1) << "a step back keeps the errors";
    // The step back took away the one win, so both rounds have to be won again.
    EXPECT_EQ(play(rounds, "ww"), (std::vector<Step>{Step::NextRound, Step::Won}));
    EXPECT_TRUE(rounds.back()) << "a won level steps back into its last round";
    EXPECT_EQ(rounds.round(), 2);
    EXPECT_EQ(rounds.win(), Step::Won);

    rounds.clearWins();
    EXPECT_EQ(rounds.round(), 1);
    EXPECT_EQ(rounds.errors(), 1);
    EXPECT_EQ(play(rounds, "e"), (std::vector<Step>{Step::Play}));
    // Two of the three errors are used by now. Without this call the next one would be the third
    // and return Lost.
    rounds.clearErrors();
    EXPECT_EQ(play(rounds, "ee"), (std::vector<Step>{Step::Play, Step::Play})) << "errors in a row count afresh";

    // A round that comes to need fewer wins is won by the next.
    rounds.start({.rounds = 4, .errorLimit = 3});
    EXPECT_EQ(play(rounds, "ww"), (std::vector<Step>{Step::NextRound, Step::NextRound}));
    rounds.setLevel({.rounds = 1, .errorLimit = 3});
    // Two wins already cover the single round, so the level counts as won before another move. The
    // result then reports one round won, not the three wins made.
    EXPECT_TRUE(rounds.won());
    EXPECT_EQ(rounds.win(), Step::Won);
    EXPECT_EQ(rounds.result().roundsWon, 1);
}

}  // namespace
