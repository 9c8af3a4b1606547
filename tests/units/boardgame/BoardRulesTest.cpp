/*
 * Checks the rules of the board game as plain values and small objects, with no program or scene
 * running. The settings hold the players and whose turn it is, a plan gives each tile its
 * challenge, and the turn cycle picks who walks next. A challenge settles its outcome once and
 * reports trophies through a link, and the podium is chosen from the final ranking. Random draws
 * are passed in as functions, so each plan can be worked out by hand. The last test holds the rows
 * of the two units against the challenges they can show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "base/Ref.h"
#include "units/shared/boardgame/BoardSettings.h"
#include "units/shared/boardgame/ChallengeClock.h"
#include "units/shared/boardgame/ChallengeLink.h"
#include "units/shared/boardgame/ChallengeOutcome.h"
#include "units/shared/boardgame/Podium.h"
#include "units/shared/boardgame/TilePlan.h"
#include "units/shared/boardgame/TurnCycle.h"
#include "velbric/core/SceneData.h"

namespace {

using namespace units::shared::boardgame;
using C = Challenge;

TEST(BoardSettings, ANewGameStartsAtLevelOneWithOnePlayerAndThreeUncolouredPlayersAtTheStart)
{
    Config config;
    EXPECT_EQ(config.level, 1);
    EXPECT_EQ(config.players, 1);
    EXPECT_EQ(config.turn, 0);
    EXPECT_EQ(config.group, 1U);
    // All three players exist whatever the number taking part, and they count from 1; index 0 is
    // refused below.
    for (int i = 1; i <= 3; ++i) {
        const Player& p = config.at(i);
        EXPECT_EQ(p.index, i);
        EXPECT_FALSE(p.hasColor());
        EXPECT_EQ(p.tile, 0);
        EXPECT_EQ(p.trophies, 0);
        EXPECT_FALSE(p.audio);
        EXPECT_EQ(p.offset, Offset{});
    }
    EXPECT_THROW((void)config.at(0), base::RangeError);
    EXPECT_THROW((void)config.current(), base::RangeError);  // No turn given yet.
    EXPECT_FALSE(config.colorsChosen());
    config.at(1).color = kColorPink;
    EXPECT_TRUE(config.colorsChosen());
    // Only the players taking part are asked for a colour: player 1's pink was enough alone, but
    // with two players the uncoloured second one turns the answer back to false.
    config.players = 2;
    EXPECT_FALSE(config.colorsChosen());
}

TEST(BoardSettings, PiecesStandApartByTheNumberOfPlayersAndColoursGiveTheScoreAliensState)
{
    struct Row {
        int players, index;
        Offset offset;
    };
    // One piece stands in the middle of its tile, two stand side by side, and three form a
    // triangle with player 1 at the corner of positive y.
    for (const Row& r : {Row{1, 1, {0, 0}}, Row{2, 1, {-45, 0}}, Row{2, 2, {45, 0}}, Row{3, 1, {0, 45}},
                         Row{3, 2, {-45, -45}}, Row{3, 3, {45, -45}}}) {
        EXPECT_EQ(pieceOffset(r.players, r.index), r.offset) << r.players << " players, player " << r.index;
    }
    EXPECT_EQ(colorIndex(kColorBlue), 0);
    EXPECT_EQ(colorIndex(kColorYellow), 4);
    // No colour gives -1, which is not a valid index, so it has to be checked before it is used as
    // one.
    EXPECT_EQ(colorIndex(kColorNone), -1);
}

TEST(TilePlan, UnitTwelveMeetsEachChallengeOnceAsAFirstVisitAndOnceAgainThenTheFinish)
{
    const std::array<std::array<C, 6>, 3> expected{{
        {C::Coaster, C::Cannon, C::Slide, C::Coaster, C::Cannon, C::Slide},
        {C::Cannon, C::Slide, C::Coaster, C::Cannon, C::Slide, C::Coaster},
        {C::Slide, C::Cannon, C::Coaster, C::Slide, C::Cannon, C::Coaster},
    }};
    for (int level = 1; level <= 3; ++level) {
        const Plan plan = ridesPlan(level);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(plan[i].challenge, expected[static_cast<std::size_t>(level - 1)][i]) << level << " t" << i + 1;
            // The second half repeats the order of the first, so indices 0 to 2 are first visits
            // and 3 to 5 are returns.
            EXPECT_EQ(plan[i].firstVisit, i < 3);
        }
        EXPECT_EQ(plan[6].challenge, C::Finish);
    }
    // Levels run from 1 to 3; any other is an error rather than being pulled back into the range.
    EXPECT_THROW((void)ridesPlan(4), base::RangeError);
}

TEST(TilePlan, UnitOneAsksOnOddTilesAndDrawsThreeDifferentMovementsWithGroupsOnlyOnLevelThree)
{
    // Draws in order: on level 3 three groups first, then one movement for each even tile.
    auto drawing = [](std::vector<double> values) {
        // at() throws once the listed values run out, so a plan that draws more often than
        // expected fails the test.
        return [values, i = std::size_t{0}]() mutable { return values.at(i++); };
    };
    // Each draw is a share of the movements still left. With 0.99 and four left, 0.99 * 4 = 3.96
    // points at index 3, the last. Level 1 draws no groups, so three values are enough.
    const Plan easy = movementPlan(1, drawing({0.0, 0.0, 0.99}));
    EXPECT_EQ(easy[0], (Tile{.challenge = C::Identify, .group = 1}));
    EXPECT_EQ(easy[1].challenge, C::Climbing);  // First of six.
    EXPECT_EQ(easy[3].challenge, C::Crawling);  // First of what is left.
    EXPECT_EQ(easy[5].challenge, C::Tossing);   // Last of four.
    EXPECT_EQ(easy[6].challenge, C::Finish);

    // The first three draws are the groups: 0.2 and 0.4 fall in the lower half and give group 1,
    // 0.7 gives group 2. The three 0.5 draws then take index 3 of six, 2 of five and 2 of four
    // movements.
    const Plan hard = movementPlan(3, drawing({0.2, 0.7, 0.4, 0.5, 0.5, 0.5}));
    EXPECT_EQ(hard[0].group, 1U);
    EXPECT_EQ(hard[2].group, 2U);
    EXPECT_EQ(hard[4].group, 1U);
    EXPECT_EQ(hard[1].challenge, C::Kicking);
    EXPECT_EQ(hard[3].challenge, C::Hopping);
    EXPECT_EQ(hard[5].challenge, C::Swimming);

    // The same draw three times would name the same movement if a chosen one stayed in the list;
    // three different ones show that it is taken out.
    for (double r : {0.0, 0.3, 0.6, 0.999}) {
        const Plan plan = movementPlan(2, [r] { return r; });
        std::set<C> moves{plan[1].challenge, plan[3].challenge, plan[5].challenge};
        EXPECT_EQ(moves.size(), 3U) << r;
        EXPECT_FALSE(moves.contains(C::Identify));
    }
}

TEST(TurnCycle, TurnsGoRoundInOrderANewCycleLetsGoOfDataAndAllOnTileSixWalkToTheFinish)
{
    Config two;
    two.players = 2;
    std::vector<TurnStep> steps;
    for (int i = 0; i < 4; ++i) {
        // nextTurn moves the turn on but not the piece; the test advances the tile itself, as the
        // walk would.
        steps.push_back(nextTurn(two));
        two.current().tile += 1;
    }
    using K = TurnStep::Kind;
    // The last value marks a new cycle. The very first turn is not one, though player 1 has it;
    // the mark comes when the turn passes from player 2 back to player 1.
    EXPECT_EQ(steps, (std::vector<TurnStep>{
                         {K::Walk, 1, false}, {K::Walk, 2, false}, {K::Walk, 1, true}, {K::Walk, 2, false}}));

    Config one;  // Alone, every move after the first starts a cycle.
    EXPECT_EQ(nextTurn(one), (TurnStep{K::Walk, 1, false}));
    EXPECT_EQ(nextTurn(one), (TurnStep{K::Walk, 1, true}));

    Config three;
    three.players = 3;
    three.turn = 3;
    for (int i = 1; i <= 3; ++i) {
        three.at(i).tile = 6;
    }
    // With all three on tile 6 there is no next player: the step is the common walk to the finish,
    // and the turn stays where it was.
    EXPECT_EQ(nextTurn(three).kind, K::FinalWalk);
    EXPECT_EQ(three.turn, 3);
}

TEST(ChallengeLink, AChallengeThatReportsNothingEarnsNoTrophiesNotThePreviousCount)
{
    ChallengeLink link;
    link.onChallengeFinished(2);
    EXPECT_EQ(link.takeTrophies(), 2);
    EXPECT_EQ(link.takeTrophies(), 0);  // Skipped: nothing reported since.
    link.onChallengeFinished(7);
    EXPECT_EQ(link.takeTrophies(), 2);  // Never more than two a challenge.
    // A report of -1 still counts as a report but is raised to 0. Taking the trophies clears the
    // report along with the count.
    link.onChallengeFinished(-1);
    EXPECT_TRUE(link.reported());
    EXPECT_EQ(link.takeTrophies(), 0);
    EXPECT_FALSE(link.reported());
}

/// Bindings that read nothing: enough for the link, which only keeps and disposes them.
class Bindings : public velbric::core::SceneData {
public:
    Bindings() : SceneData("data/none.dat", "en", false) {}
};
// A subclass, so that there is a kind the link must refuse: plain Bindings held by the link are
// not OtherBindings.
class OtherBindings : public Bindings {};

TEST(ChallengeLink, KeptBindingsStayAliveUntilLetGoAndNothingDisposedIsEverHandedOn)
{
    // Declared outside the block so that it outlives the link and can still be asked afterwards
    // whether it was disposed.
    auto first = base::make<Bindings>();
    {
        ChallengeLink link;
        link.onChallengeData(first);
        EXPECT_TRUE(link.holds(first.get()));
        EXPECT_EQ(link.dataAs<Bindings>().get(), first.get());
        EXPECT_FALSE(link.dataAs<OtherBindings>());  // Another kind of challenge gets none.
        link.onChallengeData(first);                 // The same again: kept, not disposed.
        EXPECT_FALSE(first->disposed());

        auto second = base::make<OtherBindings>();
        link.onChallengeData(second);
        EXPECT_TRUE(first->disposed());  // Replaced: released, not leaked.
        EXPECT_TRUE(link.holds(second.get()));

        auto dead = base::make<Bindings>();
        dead->dispose();
        // Handing over something already disposed empties the link: the dead bindings are not
        // kept, and the ones held until then are still released.
        link.onChallengeData(dead);
        EXPECT_FALSE(link.holdsData());
        EXPECT_TRUE(second->disposed());

        auto last = base::make<Bindings>();
        link.onChallengeData(last);
        link.clearData();
        EXPECT_TRUE(last->disposed());
        EXPECT_FALSE(link.holdsData());
        first = base::make<Bindings>();
        link.onChallengeData(first);
    }
    EXPECT_TRUE(first->disposed());  // The board's end lets go of what it kept.
}

TEST(ChallengeOutcome, OnceDecidedHelpIsRefusedAndNoSecondEndingIsPossible)
{
    ChallengeOutcome outcome;
    EXPECT_TRUE(outcome.helpAllowed());
    EXPECT_FALSE(outcome.clockRuns());
    outcome.startAnswering();
    EXPECT_TRUE(outcome.clockRuns());
    EXPECT_TRUE(outcome.decide(1));
    EXPECT_FALSE(outcome.helpAllowed());  // A help tap after the time-out or the last shot.
    EXPECT_FALSE(outcome.clockRuns());
    // Only the first decision counts: the second call returns false and the trophies stay at 1.
    EXPECT_FALSE(outcome.decide(0));
    EXPECT_EQ(outcome.trophies(), 1);
    // Starting to answer again does not reopen a decided challenge.
    outcome.startAnswering();
    EXPECT_TRUE(outcome.decided());
}

TEST(ChallengeClock, TheFaceFollowsTheShareOfTimeLeftByWholeEighths)
{
    struct Row {
        double share;
        int state;
    };
    for (const Row& r :
         {Row{1, 0}, Row{0.9, 0}, Row{0.875, 1}, Row{0.76, 1}, Row{0.75, 2}, Row{0.5, 4}, Row{0.2501, 5}, Row{0.25, 6},
          Row{0.125, 7}, Row{0.1, 7}, Row{0.001, 7}, Row{0, 8}, Row{-0.3, 8}, Row{1.5, 0}}) {
        // Nine states split the time into eight parts, and the state is the number of whole
        // eighths used up. A share of 0.76 leaves 0.24 * 8 = 1.92 used, so state 1; 0.75 gives
        // exactly 2. Shares below 0 or above 1 are held at the last and the first state.
        EXPECT_EQ(ChallengeClock::stateFor(r.share, 9), r.state) << r.share;
    }
    // With a single picture there is nothing to step through, so it stays at 0 even when no time
    // is left.
    EXPECT_EQ(ChallengeClock::stateFor(0, 1), 0);
}

TEST(Podium, SevenArrangementsByPlayersAndTiesWithTheirLinesAndDelays)
{
    using M = Mood;
    using P = Podium;
    using W = Winner;
    struct Row {
        std::vector<Ranked> ranking;
        P podium;
        W winner;
        std::vector<Place> places;
    };
    // Each ranking lists player and trophies, best first. Equal counts tie even at zero, and the
    // winners are named by player number whatever their order in the ranking: 3 before 1 still
    // gives Players13.
    const std::vector<Row> rows{
        {{{1, 0}}, P::One, W::You, {{0, M::SuperHappy, 0}}},
        {{{2, 4}, {1, 2}}, P::TwoNoTie, W::Player2, {{0, M::SuperHappy, 0}, {1, M::Happy, 0.4}}},
        {{{1, 3}, {2, 3}}, P::TwoTie, W::Everybody, {{0, M::SuperHappy, 0}, {1, M::SuperHappy, 0.4}}},
        {{{2, 0}, {1, 0}}, P::TwoTie, W::Everybody, {{0, M::SuperHappy, 0}, {1, M::SuperHappy, 0.4}}},
        {{{3, 5}, {1, 3}, {2, 1}},
         P::ThreeNoTie,
         W::Player3,
         {{0, M::SuperHappy, 0}, {1, M::Happy, 0.4}, {2, M::Normal, 0.2}}},
        {{{1, 2}, {2, 2}, {3, 2}},
         P::ThreeAllTied,
         W::Everybody,
         {{0, M::SuperHappy, 0}, {1, M::SuperHappy, 0.4}, {2, M::SuperHappy, 0.2}}},
        {{{3, 4}, {1, 4}, {2, 2}},
         P::ThreeTiedFirst,
         W::Players13,
         {{0, M::SuperHappy, 0}, {1, M::SuperHappy, 0.4}, {2, M::Happy, 0.2}}},
        {{{2, 4}, {3, 4}, {1, 0}}, P::ThreeTiedFirst, W::Players23, {}},
        {{{2, 4}, {1, 4}, {3, 0}}, P::ThreeTiedFirst, W::Players12, {}},
        {{{2, 6}, {1, 2}, {3, 2}},
         P::ThreeTiedSecond,
         W::Player2,
         {{0, M::SuperHappy, 0}, {1, M::Happy, 0.25}, {2, M::Happy, 0.15}}},
    };
    for (const Row& r : rows) {
        const PodiumChoice c = choosePodium(r.ranking);
        EXPECT_EQ(c.podium, r.podium) << r.ranking.size() << " players led by " << r.ranking[0].index;
        EXPECT_EQ(c.winner, r.winner) << r.ranking.size() << " players led by " << r.ranking[0].index;
        EXPECT_EQ(c.placeCount, static_cast<int>(r.ranking.size()));
        // Runs over the expected places, not the ranking, so the two rows with an empty list check
        // only the podium, the winner and the count.
        for (std::size_t i = 0; i < r.places.size(); ++i) {
            EXPECT_EQ(c.places[i], r.places[i]) << "pos" << i + 1;
        }
    }
    // There is no podium for nobody: an empty ranking is an error.
    EXPECT_THROW((void)choosePodium({}), base::RangeError);
}

}  // namespace

#include "units/unit1/game/BoardRow.h"
#include "units/unit12/game/BoardRow.h"

namespace {

TEST(BoardRows, EachUnitsTilesShowTheirChallengesPictureAndNoOtherUnitsChallenge)
{
    using units::shared::boardgame::Challenge;
    const auto& one = units::unit1::game::kBoardRow;
    const auto& twelve = units::unit12::game::kBoardRow;
    struct Row {
        Challenge challenge;
        int unit1, unit12;
    };
    // A state of -1 means that the unit does not have this challenge, and asking its row for one
    // must throw. Only the finish belongs to both rows, with a different state in each.
    for (const Row& r :
         {Row{Challenge::Identify, 0, -1}, Row{Challenge::Swimming, 2, -1}, Row{Challenge::Climbing, 3, -1},
          Row{Challenge::Crawling, 4, -1}, Row{Challenge::Kicking, 5, -1}, Row{Challenge::Hopping, 6, -1},
          Row{Challenge::Tossing, 7, -1}, Row{Challenge::Cannon, -1, 0}, Row{Challenge::Coaster, -1, 1},
          Row{Challenge::Slide, -1, 2}, Row{Challenge::Finish, 8, 3}}) {
        for (auto [row, state] : {std::pair{&one, r.unit1}, std::pair{&twelve, r.unit12}}) {
            if (state < 0) {
                EXPECT_THROW((void)row->stateOf(r.challenge), base::RangeError);
            } else {
                EXPECT_EQ(row->stateOf(r.challenge), state) << row->unit << " " << static_cast<int>(r.challenge);
            }
        }
    }
    // Every tile either row plans shows a picture of that row.
    for (int level = 1; level <= 3; ++level) {
        // stateOf throws for a challenge that is foreign to the row, so passing without a throw
        // proves that each planned tile has a picture.
        for (const auto* row : {&one, &twelve}) {
            for (const Tile& tile : row->plan(level, [] { return 0.5; })) {
                EXPECT_NO_THROW((void)row->stateOf(tile.challenge));
            }
        }
    }
    EXPECT_TRUE(one.offersSkip);
    EXPECT_FALSE(twelve.offersSkip);
    EXPECT_EQ(one.clockX, 80);
    EXPECT_EQ(twelve.clockX, 20);
}

}  // namespace
