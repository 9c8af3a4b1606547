/*
 * Checks a colour game in two ways. The first tests call its pieces directly: the recogniser for
 * loops drawn round a point, the colour draw of round four and the choice of pictures to draw. The
 * later ones drive the running game with scripted touches through its parts in their fixed order:
 * pick a level, find the colours, mix new ones, then draw. The fixture's helpers each wait for the
 * state that lets the next touch count and collect what was found or mixed into containers owned
 * by the test. Leaving a part with back leads to the choice of levels and keeps the round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "platform/PhotoLibrary.h"
#include "platform/headless/SimulatedPhotoLibrary.h"
#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit3/common/Color.h"
#include "units/unit3/whacamole/ColorMixingGame.h"
#include "units/unit3/whacamole/FreeDrawGame.h"
#include "units/unit3/whacamole/Whacamole.h"
#include "units/unit3/whacamole/WhacamoleGame.h"
#include "velbric/gestures/GroupsMananager.h"
#include "velbric/ui/AnimationNode.h"

namespace {

using units::unit3::common::Color;
using units::unit3::whacamole::FreeDrawGame;
using units::unit3::whacamole::Whacamole;
using velbric::gestures::circles::CircleGroup;
using velbric::gestures::circles::GroupsMananager;

// One hand movement and the verdict expected of the recogniser; `what` labels a failure, and
// `circles` is true when the movement must count as one loop.
struct Stroke {
    const char* what;
    std::vector<std::pair<double, double>> points;
    bool circles;
};

/// Points round (cx, cy) at `radius`, from `from` to `to` degrees, every 10 degrees, wobbling by
/// `wobble` units as a child's hand does.
std::vector<std::pair<double, double>> arc(double radius, double from, double to, double wobble = 0)
{
    std::vector<std::pair<double, double>> points;
    // The step takes its sign from the order of the ends, so 300 to 0 runs backwards in 31 points
    // and 0 to 360 forwards in 37, the last lying on the first.
    const double step = from < to ? 10 : -10;
    // The comparison turns round with the direction, and both ends are included. Whole steps of 10
    // add up exactly in a double, so the end point is not lost to rounding.
    for (double a = from; step > 0 ? a <= to : a >= to; a += step) {
        // The wobble is a slow sine of the angle, with no randomness, so a stroke is the same on
        // every run. Radius 160 with wobble 60 stays between 100 and 220.
        const double r = radius + wobble * std::sin(a * 0.13);
        const double t = a * std::numbers::pi / 180;
        // The fixed centre must match the group registered in the recogniser test, and
        // `circleMachine` relies on it lying on the machine in the running game.
        points.emplace_back(513 + r * std::cos(t), 160 + r * std::sin(t));
    }
    return points;
}

TEST(CircleRecogniser, LoopsRoundTheMachineCountAndStrokesAndScribblesDoNot)
{
    std::vector<std::pair<double, double>> scribble;
    // Twelve points that jump between x 420 and 600 while y creeps from 100 to 155, so the line
    // crosses the centre's x of 513 each time without going round it.
    for (int i = 0; i < 12; ++i) {
        scribble.emplace_back(i % 2 == 0 ? 420 : 600, 100 + 5 * i);
    }
    const std::vector<Stroke> strokes{
        {"a round loop", arc(150, 0, 360), true},
        {"a rough loop that does not close, drawn the other way", arc(160, 300, 0, 60), true},
        {"a loop of three quarters", arc(150, 0, 250), false},
        {"a stroke straight past the machine", {{250, 170}, {400, 165}, {513, 150}, {650, 150}, {800, 145}}, false},
        {"a scribble over the machine", scribble, false},
        {"a loop too far off", arc(340, 0, 360), false},
        {"a loop round the very centre", arc(12, 0, 720), false},
    };
    for (const auto& stroke : strokes) {
        // A new manager and group for each stroke, so no verdict can rest on the movement before
        // it.
        GroupsMananager manager;
        CircleGroup group;
        group.registerGroup({.x = 513, .y = 160, .size = 300});
        manager.registerGroups(group);
        // The first point is given twice, once to `start` and again as the first `update`, so the
        // recogniser must cope with a step of no length.
        manager.start(stroke.points.front().first, stroke.points.front().second);
        for (const auto& [x, y] : stroke.points) {
            manager.update(x, y);
        }
        // Read before `reset`, which is expected to empty the list.
        EXPECT_EQ(manager.circled().size(), stroke.circles ? 1U : 0U) << stroke.what;
        manager.reset();
        EXPECT_TRUE(manager.circled().empty()) << stroke.what;
    }
}

TEST(ColourTrilogy, RoundFourDrawsFiveAliensThatMakeThreeTargets)
{
    // Repeated so that a rule broken by only some draws has many chances to show; both lists start
    // empty each time.
    for (int draw = 0; draw < 50; ++draw) {
        Whacamole::Colors aliens, targets;
        Whacamole::fillColors4Array(aliens, targets);
        ASSERT_EQ(aliens.size(), 5U);
        ASSERT_EQ(targets.size(), 3U);
        // A set drops duplicates, so a size of 5 after five inserts proves the colours all differ.
        // Colours are compared by value here, not by pointer.
        std::set<std::uint32_t> alienValues;
        for (const auto* a : aliens) {
            alienValues.insert(a->regular());
        }
        EXPECT_EQ(alienValues.size(), 5U) << "five different colours";
        for (const auto* t : targets) {
            // Both sources of a target must be among the aliens, or the round could not be
            // finished by mixing.
            EXPECT_TRUE(alienValues.contains(t->mix1()->regular()) && alienValues.contains(t->mix2()->regular()));
            EXPECT_FALSE(alienValues.contains(t->regular())) << "no target is an alien";
        }
    }
}

TEST(ColourTrilogy, TheDrawingFollowsTheRoundAndRoundFourItsPots)
{
    // Vectors compare element by element, so these checks fix the order of the candidates as well
    // as their numbers.
    EXPECT_EQ(FreeDrawGame::pictureCandidates(1, {}), (std::vector<int>{1, 2, 3, 9, 10}));
    EXPECT_EQ(FreeDrawGame::pictureCandidates(3, {}), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(FreeDrawGame::pictureCandidates(4, {Color::WHITE.regular()}), (std::vector<int>{4, 5}));
    // The colours passed in widen the choice: white alone leaves 4 and 5, while orange and red
    // together add six more pictures behind those two.
    EXPECT_EQ(FreeDrawGame::pictureCandidates(4, {Color::ORANGE.regular(), Color::RED.regular()}),
              (std::vector<int>{4, 5, 9, 10, 1, 2, 3, 8}));
}

/// The trilogy played by touches on the simulated device, on unit 3's built content.
class TrilogyPlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        // Cleared before the program starts, because the tests count rounds from the first and
        // must not inherit progress from one another.
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(3));
        startProgram({.seed = 7, .width = 512, .height = 384, .drawFrames = false});
        run("open 3 game");
        ASSERT_TRUE(waitFor([] { return game() != nullptr && game()->choosing(); }, 10));
        run("wait 1");
    }
    // Looked up afresh at each call, so the result is null as soon as another scene is current.
    // The three part accessors below pass that null on, which lets the waits use them to ask which
    // part is running.
    static Whacamole* game() { return dynamic_cast<Whacamole*>(current()); }
    static units::unit3::whacamole::WhacamoleGame* whack() { return game() ? game()->gameWhacamole() : nullptr; }
    static units::unit3::whacamole::ColorMixingGame* mixing() { return game() ? game()->gameColorMixing() : nullptr; }
    static FreeDrawGame* drawing() { return game() ? game()->gameFreeDraw() : nullptr; }
    // Needs the game to be the current scene, since `game()` is dereferenced without a test.
    static velbric::core::Node& tagged(const std::string& tag) { return *game()->required(tag); }

    void pickLevel(int level)
    {
        tapNode(tagged("button" + std::to_string(level)));
        ASSERT_TRUE(waitFor([] { return whack() != nullptr; }, 15));
    }
    /// Taps the Martian of the colour shown until every colour of the round is found, and counts
    /// the hits of each.
    void findEveryColour(std::map<std::uint32_t, int>& hits)
    {
        const auto* part = whack();
        // The pointer is compared before `part` is read, so a part the game has already left is
        // not touched. Five colours at four hits need 20 turns; the cap of 200 only stops a game
        // that makes no progress.
        for (int turns = 0; turns < 200 && whack() == part && part->part() < static_cast<int>(game()->colors().size());
             ++turns) {
            ASSERT_TRUE(waitFor(
                [part] {
                    return whack() != part || (!part->touchBlocked() && !part->aliensHole().empty() &&
                                               part->alien(part->aliensHole().front()).visible());
                },
                20))
                << "part " << part->part() << " tick " << part->tick() << " blocked " << part->touchBlocked();
            // The wait also ends when the part is replaced, and the last colour may have been
            // completed meanwhile, so both are tested again before a Martian is looked up.
            if (whack() != part || part->part() >= static_cast<int>(game()->colors().size())) {
                break;
            }
            const int hole = part->aliensHole().front();
            ASSERT_EQ(part->alienColor(hole), part->targetColor()) << "the set's first Martian shows the colour";
            run("wait 0.3");  // the Martian is up
            // Taken before the tap, which may move the game on to the next colour and would credit
            // the hit to the wrong one.
            const std::uint32_t target = part->targetColor();
            // Folds two counters into one number so that a change in either shows: part 1 at tick
            // 3 gives 103, part 2 at tick 0 gives 200.
            const int before = part->tick() + part->part() * 100;
            tapNode(part->alien(hole));
            // Touches being blocked straight after the tap is the sign that it was taken as a hit;
            // other taps are not counted.
            if (part->touchBlocked()) {
                ++hits[target];
            }
            ASSERT_TRUE(
                waitFor([part, before] { return whack() != part || part->tick() + part->part() * 100 != before; }, 20));
        }
    }
    void circleMachine()
    {
        // The finger goes down on the machine itself, then jumps out to the loop at (663, 160) and
        // follows its 37 points, with a short wait after each so the moves arrive over time.
        const auto points = arc(150, 0, 360);
        const auto [x, y] = centre(dynamic_cast<velbric::core::NodeGroup&>(mixing()->machine()).getNodeAt(1));
        run("down 1 " + std::to_string(x) + " " + std::to_string(y));
        for (const auto& [x, y] : points) {
            run("move 1 " + std::to_string(x) + " " + std::to_string(y));
            run("wait 0.02");
        }
        run("up 1");
    }
    /// Makes every colour of the round: the two sources, then a loop round the machine.
    void mixEveryColour(std::vector<std::uint32_t>& made)
    {
        auto* part = mixing();
        ASSERT_NE(part, nullptr);
        const auto targets = game()->mixedColors();
        // The game's tick has to equal the index of the target, so the colours are made in the
        // order `mixedColors` lists them. `made` is appended to, and a caller that reuses it must
        // clear it first.
        for (std::size_t t = 0; t < targets.size(); ++t) {
            ASSERT_TRUE(
                waitFor([part, t] { return !part->touchBlocked() && part->tick() == static_cast<int>(t); }, 30));
            for (const Color* source : {targets[t]->mix1(), targets[t]->mix2()}) {
                ASSERT_TRUE(waitFor([part] { return !part->touchBlocked(); }, 20));
                // Aliens are numbered from 1, which leaves 0 free to mean not found and also ends
                // the search at the first match.
                int k = 0;
                for (int i = 1; i <= part->alienCount() && k == 0; ++i) {
                    auto& mask = dynamic_cast<velbric::ui::SequenceNode&>(part->alien(i).getNodeAt(0));
                    if (mask.color() == source->regular()) {
                        k = i;
                    }
                }
                ASSERT_NE(k, 0);
                tapNode(part->alien(k));
                ASSERT_TRUE(part->touchBlocked()) << "the machine goes to the Martian";
            }
            // The loop is drawn only once the machine has taken the second source and reports idle
            // 1.
            ASSERT_TRUE(waitFor([part] { return !part->touchBlocked() && part->idle() == 1; }, 20));
            circleMachine();
            ASSERT_TRUE(part->touchBlocked()) << "the loop starts the mixing: slots " << part->slot(1) << ", "
                                              << part->slot(2) << " idle " << part->idle();
            made.push_back(targets[t]->regular());
        }
        ASSERT_TRUE(waitFor([] { return drawing() != nullptr; }, 60));
    }
};

TEST_F(TrilogyPlay, LevelOneRoundOneFindsMixesAndColoursThenRoundTwoHasSixColours)
{
    pickLevel(1);
    shot("trilogy_whack");
    std::map<std::uint32_t, int> hits;
    findEveryColour(hits);
    ASSERT_TRUE(waitFor([] { return mixing() != nullptr; }, 30));
    EXPECT_EQ(hits.size(), 5U);
    for (const auto& [colour, count] : hits) {
        EXPECT_EQ(count, 4) << std::hex << colour;
    }
    run("wait 3");
    shot("trilogy_mixing");
    std::vector<std::uint32_t> made;
    mixEveryColour(made);
    EXPECT_EQ(made,
              (std::vector<std::uint32_t>{Color::ORANGE.regular(), Color::GREEN.regular(), Color::PURPLE.regular()}));
    auto* draw = drawing();
    // Eight equals the five colours found plus the three mixed; round two reaches the same number
    // with six and two.
    ASSERT_EQ(draw->potCount(), 8);
    EXPECT_EQ(draw->color(), Color::ORANGE.regular()) << "the third pot, the first colour made";
    run("wait 2");
    // Reading the log discards the events so far, so the photo count below covers only what
    // follows.
    run("log");
    // A stroke across the pad, then the tick.
    run("drag 300 300 600 400 0.5");
    EXPECT_GT(draw->canvas().stamps(), 30U);
    shot("trilogy_drawing");
    tapNode(tagged("buttonsubmit"));
    EXPECT_TRUE(draw->screenBlocked());
    const auto log = run("log");
    int photos = 0;
    for (const auto& event : log["events"]) {
        photos += event["kind"] == "photo" ? 1 : 0;
    }
    EXPECT_EQ(photos, 1);
    auto* library = dynamic_cast<platform::headless::SimulatedPhotoLibrary*>(platform::photoLibrary());
    ASSERT_EQ(library->pictures().size(), 1U);
    const auto& picture = library->pictures().front();
    ASSERT_EQ(picture.width, 1024);
    ASSERT_EQ(picture.height, 768);
    auto pixel = [&picture](int x, int y) {
        // Four bytes a pixel, row by row: (450, 350) in a picture 1024 wide starts at byte (350 *
        // 1024 + 450) * 4 = 1435400. Red, green and blue are packed as 0xRRGGBB to compare with
        // `regular()`, and alpha is ignored.
        const auto* p = &picture.rgba.at(static_cast<std::size_t>((y * picture.width + x) * 4));
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    };
    // The middle of the stroke dragged from (300, 300) to (600, 400).
    EXPECT_EQ(pixel(450, 350), Color::ORANGE.regular()) << "the stroke, where it was painted";
    EXPECT_EQ(pixel(1000, 300), 0xFFFFFFU) << "the tools are left out of the picture";
    ASSERT_TRUE(waitFor([] { return whack() != nullptr; }, 20));
    EXPECT_EQ(game()->round(), 2);
    EXPECT_EQ(game()->colors().size(), 6U);
    tapNode(tagged("common_back"));
    ASSERT_TRUE(waitFor([] { return game()->choosing(); }, 5));
    EXPECT_EQ(game()->round(), 2) << "back keeps the round";
}

TEST_F(TrilogyPlay, LevelsTwoAndThreeAndRoundTwoPlayAndBackLeavesEachPartForTheLevels)
{
    pickLevel(2);
    std::map<std::uint32_t, int> hits;
    findEveryColour(hits);
    for (const auto& [colour, count] : hits) {
        EXPECT_EQ(count, 2) << "level 2 wants two hits of " << std::hex << colour;
    }
    ASSERT_TRUE(waitFor([] { return mixing() != nullptr; }, 30));
    run("wait 2");
    tapNode(tagged("common_back"));
    ASSERT_TRUE(waitFor([] { return game()->choosing(); }, 5));
    EXPECT_EQ(mixing(), nullptr);

    // Level 3: the Martians jump from hole to hole, and a hit counts when the jump ends.
    run("wait 1.5");
    tapNode(tagged("button3"));
    ASSERT_TRUE(waitFor([] { return whack() != nullptr; }, 5)) << "after back, no loading screen";
    // `findEveryColour` adds to the map, so the hits of level 2 must go first.
    hits.clear();
    findEveryColour(hits);
    // Still five colours: leaving from the mixing part did not advance the round.
    EXPECT_EQ(hits.size(), 5U);
    for (const auto& [colour, count] : hits) {
        EXPECT_EQ(count, 4) << std::hex << colour;
    }
    ASSERT_TRUE(waitFor([] { return mixing() != nullptr; }, 30));
    std::vector<std::uint32_t> made;
    mixEveryColour(made);
    run("wait 2");
    shot("trilogy_level3_drawing");
    // A device whose photo library takes nothing: the tick still celebrates and ends the round.
    auto* library = dynamic_cast<platform::headless::SimulatedPhotoLibrary*>(platform::photoLibrary());
    // Closed before the tick is tapped, so the picture is refused while the round must still move
    // on to 2.
    library->setOpen(false);
    tapNode(tagged("buttonsubmit"));
    ASSERT_TRUE(waitFor([] { return whack() != nullptr; }, 20));
    EXPECT_TRUE(library->pictures().empty());
    EXPECT_EQ(game()->round(), 2);
    run("wait 1");
    tapNode(tagged("common_back"));
    ASSERT_TRUE(waitFor([] { return game()->choosing(); }, 5));
    EXPECT_EQ(game()->round(), 2);

    // Round 2 at level 1 to its drawing, and back from there.
    run("wait 1.5");
    tapNode(tagged("button1"));
    ASSERT_TRUE(waitFor([] { return whack() != nullptr; }, 5));
    hits.clear();
    findEveryColour(hits);
    EXPECT_EQ(hits.size(), 6U);
    ASSERT_TRUE(waitFor([] { return mixing() != nullptr; }, 30));
    made.clear();
    mixEveryColour(made);
    EXPECT_EQ(made, (std::vector<std::uint32_t>{Color::TURQUOISE.regular(), Color::BROWN.regular()}));
    EXPECT_EQ(drawing()->potCount(), 8);
    EXPECT_EQ(drawing()->color(), Color::RED.regular()) << "the last Martian's pot stands third";
    run("wait 2");
    tapNode(tagged("common_back"));
    ASSERT_TRUE(waitFor([] { return game()->choosing(); }, 5));
    EXPECT_EQ(drawing(), nullptr);
    // Only the tick ends a round; leaving the drawing by back does not.
    EXPECT_EQ(game()->round(), 2);
    tapNode(tagged("common_home"));
    ASSERT_TRUE(waitFor([] { return game() == nullptr; }, 5));
}

}  // namespace
