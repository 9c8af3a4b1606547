/*
 * Checks the cart game's rules by plain calls, with no scene or device running. The level tests
 * use a Levels object in a fixed order: init once, generateGroupPieces for a round, then
 * generatePieces before each look at getPieces. The other tests pin the scores that earn toys, the
 * stretch a train may travel and the layout of the tally. Most expected values stand in tables, so
 * a change of balance in the game shows up as a single case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "units/unit9/game/Characteres.h"
#include "units/unit9/game/Levels.h"
#include "units/unit9/game/PropertiesGame.h"
#include "units/unit9/game/TallyScreen.h"

namespace {

using units::unit9::game::Characteres;
using units::unit9::game::Levels;
using units::unit9::game::PropertiesGame;
using units::unit9::game::TallyScreen;

TEST(CartsLevels, EachLevelsGroupsShowItsCartsTargetsAndReachItsMostPoints)
{
    // The most points are the sum of the wanted shapes over all three rounds, so that column
    // depends on how many groups the rounds have and how many targets they show. The last column
    // gives the expected together() for rounds 1 to 3.
    const struct {
        int level;
        int carts;
        int most;
        std::vector<bool> together;
    } cases[] = {{1, 1, 9, {false, false, false}}, {2, 2, 13, {false, false, true}}, {3, 3, 15, {false, true, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Levels::most(c.level), c.most);
        // The two ends of the setting take chance out of the wrong shapes: at 0 none of them may
        // be an odd shape, at 100 each must be one.
        for (const double distractor : {0.0, 100.0}) {
            Levels levels;
            levels.init(c.level, distractor);
            ASSERT_EQ(levels.getRounds(), 3);
            int wanted = 0;
            std::set<std::string> forms;
            for (int round = 1; round <= 3; ++round) {
                EXPECT_EQ(levels.getWagons(round), c.carts);
                EXPECT_EQ(levels.together(round), c.together[static_cast<std::size_t>(round - 1)]) << round;
                levels.generateGroupPieces(round);
                for (int group = 1; group <= levels.getSubRounds(round); ++group) {
                    levels.generatePieces();
                    const auto& p = levels.getPieces();
                    ASSERT_EQ(p.selected.size(), static_cast<std::size_t>(c.carts));
                    EXPECT_EQ(std::set<std::string>(p.selected.begin(), p.selected.end()).size(), p.selected.size())
                        << "each cart its own solid";
                    ASSERT_EQ(p.pieces.size(), 3U);
                    int hits = 0;
                    for (const auto& shape : p.pieces) {
                        const bool target = std::ranges::find(p.selected, shape) != p.selected.end();
                        hits += target ? 1 : 0;
                        const bool odd = std::ranges::find(Levels::kOddShapes, shape) != Levels::kOddShapes.end();
                        if (!target) {
                            EXPECT_EQ(odd, distractor >= 100) << shape << ": the wrong shapes' share of odd things";
                        }
                    }
                    EXPECT_LT(hits, 3) << "a group shows a wrong shape";
                    wanted += hits;
                    forms.insert(p.differentForm);
                }
            }
            EXPECT_EQ(wanted, c.most) << "every wanted solid caught makes the level's most";
            if (c.level < 3) {
                EXPECT_EQ(forms, std::set<std::string>{"no"});
            }
        }
    }
}

TEST(CartsLevels, LevelThreeGivesItsSolidsTallSquatAndThinForms)
{
    std::set<std::string> forms;
    // Twenty fresh levels of three groups give sixty draws. The check needs each of the four forms
    // at least once, so fewer draws raise the risk that one does not turn up.
    for (int run = 0; run < 20; ++run) {
        Levels levels;
        levels.init(3, 50);
        levels.generateGroupPieces(1);
        for (int g = 0; g < 3; ++g) {
            levels.generatePieces();
            forms.insert(levels.getPieces().differentForm);
        }
    }
    EXPECT_EQ(forms, (std::set<std::string>{"no", "squat", "tall", "thin"}));
}

TEST(CartsTunables, TheScoresOpenNoToyOneOrTwoWithTheLevelsClock)
{
    const auto t = PropertiesGame().tunables();
    // Neighbouring scores bracket each threshold: in level 1, 4 earns nothing and 5 one toy, 8
    // still one and 9 two. The score for two toys (9, 13 or 15) equals the level's most points in
    // the first test.
    const struct {
        int level;
        int score;
        int toys;
        double seconds;
    } cases[] = {{1, 4, 0, 0},   {1, 5, 1, 0},   {1, 8, 1, 0}, {1, 9, 2, 0},  {2, 7, 0, 0},   {2, 8, 1, 10},
                 {2, 12, 1, 10}, {2, 13, 2, 15}, {3, 7, 0, 0}, {3, 8, 1, 10}, {3, 14, 1, 10}, {3, 15, 2, 15}};
    for (const auto& c : cases) {
        // The higher threshold is asked first, since a score that passes it passes the lower one
        // too.
        const int toys = c.score >= t.big(c.level) ? 2 : c.score >= t.small(c.level) ? 1 : 0;
        EXPECT_EQ(toys, c.toys) << "level " << c.level << ", score " << c.score;
        if (toys > 0) {
            EXPECT_EQ(t.seconds(c.level, toys), c.seconds) << "level " << c.level << ", score " << c.score;
        }
    }
    EXPECT_EQ(t.speedDrop, 1);
    EXPECT_EQ(t.percentOkki, 30);
    EXPECT_EQ(t.okkiScore, 8);
}

TEST(CartsTrain, EveryCartReachesEveryMachineAndNoFurther)
{
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const auto [least, most] = Characteres::limits(n);
        for (int cart = 0; cart < n; ++cart) {
            for (const float machine : Characteres::kMachines) {
                // Where the whole train must be for this cart to stand at the machine.
                const float x = machine - Characteres::offset(cart, n);
                EXPECT_GE(x, least);
                EXPECT_LE(x, most);
            }
        }
        // Equality at both ends keeps the limits tight: wider ones would pass the checks above yet
        // let the train run past the outer machines.
        EXPECT_FLOAT_EQ(least + Characteres::offset(n - 1, n), Characteres::kMachines[0])
            << "the last cart at the first";
        EXPECT_FLOAT_EQ(most + Characteres::offset(0, n), Characteres::kMachines[2]) << "the first cart at the last";
    }
}

TEST(CartsTally, TheGridFitsItsAreaWithRowsNeverNarrowerThanTheSquareRootAndNeverEnlarges)
{
    // Nine pieces 110 wide in a width of 200 go three to a row, the root of nine. Three gaps of 10
    // leave 170, so each gets about 56.7 and the scale is about 0.515.
    const struct {
        int n;
        float width, height, w, h;
        int perRow, rows;
        float scale;
    } cases[] = {
        {1, 560, 480, 110, 110, 1, 1, 1},                        // one piece, one row
        {9, 960, 480, 110, 110, 8, 2, 1},                        // eight fit a row: two rows
        {9, 200, 480, 110, 110, 3, 3, (200 - 30) / 3.0F / 110},  // the square root, shrunk to fit
        {4, 100, 400, 120, 60, 2, 2, (100 - 20) / 2.0F / 120},   // wide piece: by the width
        {4, 100, 50, 120, 60, 2, 2, (50 - 20) / 2.0F / 60},      // ... unless its height would overrun
        {4, 100, 1000, 60, 120, 2, 2, 1},  // a tall piece in a narrow but tall enough cell keeps its size
        {4, 100, 100, 60, 120, 2, 2, (100 - 20) / 2.0F / 120},  // a tall piece too tall: by the height
    };
    for (const auto& c : cases) {
        const auto g = TallyScreen::grid(c.n, c.width, c.height, c.w, c.h);
        EXPECT_EQ(g.perRow, c.perRow) << c.n << " in " << c.width;
        EXPECT_EQ(g.rows, c.rows) << c.n << " in " << c.width;
        EXPECT_NEAR(g.scale, c.scale, 1e-4) << c.n << " in " << c.width << " x " << c.height;
    }
    EXPECT_EQ(TallyScreen::grid(0, 560, 480, 110, 110).perRow, 0) << "no pieces, no grid";
}

}  // namespace
