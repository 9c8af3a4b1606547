#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "RidesStage.h"
#include "units/unit12/rides/Activity.h"
#include "units/unit12/rides/PlusOne.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using units::unit12::rides::Activity;
using units::unit12::rides::GreenAlien;
using units::unit12::rides::PlusOne;

class PlusOnePlay : public rides_testing::RidesStage {
protected:
    static PlusOne& stand() { return *as<PlusOne>(); }
    /// From the hub, by a tap on the stand.
    void openStand()
    {
        if (as<Activity>() == nullptr) {
            openHub();
        }
        ASSERT_TRUE(waitForScene<Activity>(10));
        tapNode(*as<Activity>()->nodeGame()->btn_plusone());
        ASSERT_TRUE(waitForStand());
    }
    void backToHub()
    {
        tapNode(*stand().commonLayout()->back());
        ASSERT_TRUE(waitForScene<Activity>(8));
    }
    /// Drags a martian from the grass to the middle of the line.
    void dragIntoLine(const GreenAlien& martian)
    {
        const auto [x, y] = centre(martian.node());
        dragBetween(x, y, 620, 400, 0.5);
    }
    [[nodiscard]] static std::vector<const GreenAlien*> onFloor()
    {
        std::vector<const GreenAlien*> out;
        for (const auto& m : stand().martians()) {
            if (m->state() == GreenAlien::State::Floor) {
                out.push_back(m.get());
            }
        }
        return out;
    }
};

// The first visit of a run: after the tour the line is empty, the tour's martian is back on the
// grass and the sign shows 0. The child drags all ten in, Okki cheers, the child hands out ten
// treats, one with the idle hand's help and the last while the help plays; 3.5 s after the last
// has left, Drakko's popcorn stand stands ready with three to six already in line.
TEST_F(PlusOnePlay, FirstVisitTenInTenServedAndThePopcornStandOpens)
{
    openStand();
    EXPECT_TRUE(stand().tutorial()->playing()) << "the tour";
    EXPECT_TRUE(stand().commonLayout()->skip_top_left()->visible());
    run("wait 4");
    shot("rides-plusone-tour");
    ASSERT_TRUE(waitFor([] { return PlusOne::toured() && stand().nodeGame()->touchable(); }, 20));
    EXPECT_TRUE(stand().aliens().empty());
    EXPECT_EQ(stand().aliensFree().size(), 10U);
    EXPECT_EQ(stand().counter().value(), 0);
    EXPECT_FLOAT_EQ(stand().martian(4).node().x(), 434);
    EXPECT_FLOAT_EQ(stand().martian(4).node().y(), 623);
    EXPECT_TRUE(stand().commonLayout()->back()->visible());

    // A martian let go on the grass goes home and does not count.
    {
        const GreenAlien& m = stand().martian(1);
        const auto [x, y] = centre(m.node());
        dragBetween(x, y, x + 60, y + 10);
        run("wait 0.5");
        EXPECT_EQ(m.state(), GreenAlien::State::Floor);
        EXPECT_EQ(stand().counter().value(), 0);
    }
    for (int n = 1; n <= 10; ++n) {
        auto floor = onFloor();
        ASSERT_FALSE(floor.empty());
        dragIntoLine(*floor.front());
        EXPECT_EQ(stand().counter().value(), n) << "one more joins the line";
        EXPECT_EQ(stand().aliens().size(), static_cast<std::size_t>(n));
        run("wait 1");
        if (n == 5) {
            shot("rides-plusone-adding");
        }
    }
    EXPECT_FLOAT_EQ(stand().aliens().front()->node().x(), PlusOne::kPositionX[0]);
    EXPECT_FLOAT_EQ(stand().aliens().back()->node().x(), PlusOne::kPositionX[9]);
    ASSERT_TRUE(waitFor([] { return stand().serving(); }, 3)) << "the tenth completes the line";
    shot("rides-plusone-cheer");
    ASSERT_TRUE(waitFor([] { return stand().commonLayout()->help()->touchable() && stand().idle().running(); }, 10));

    for (int served = 1; served <= 8; ++served) {
        tapNode(stand().aliens().front()->node());
        EXPECT_EQ(stand().counter().value(), 10 - served) << "one fewer in line";
        run("wait 0.6");
        if (served == 3) {
            shot("rides-plusone-serving");
        }
    }
    // Idle: 7 s, the hand-out help (4 s), 10 s, a helped serve of the martian that joined last.
    ASSERT_TRUE(waitFor([] { return stand().tutorial()->playing(); }, 8)) << "the hand-out help after 7 s";
    ASSERT_TRUE(waitFor([] { return !stand().tutorial()->playing(); }, 5));
    const std::int32_t last = stand().aliensInLine().back();
    ASSERT_TRUE(waitFor([] { return stand().tutorial()->playing(); }, 11)) << "the helped serve";
    // The hand glides onto that martian in 0.6 s and rests there until the serve at 3 s, at the
    // centre of its bounds in whole units as all of unit 12's hands land: the top edge cut toward
    // zero, then half the height added and cut (not the exact centre, half a unit lower).
    run("wait 1");
    {
        const auto& hand = *stand().commonLayout()->hand();
        const auto b = stand().martian(last).node().getBounds(hand.parent());
        ASSERT_NE(std::trunc(b.y) + b.height / 2, std::trunc(std::trunc(b.y) + b.height / 2))
            << "a martian whose centre lies between whole units";
        EXPECT_FLOAT_EQ(hand.x(), std::trunc(std::trunc(b.x) + b.width / 2));
        EXPECT_FLOAT_EQ(hand.y(), std::trunc(std::trunc(b.y) + b.height / 2));
    }
    ASSERT_TRUE(waitFor([last] { return stand().martian(last).state() == GreenAlien::State::Served; }, 4));
    EXPECT_EQ(stand().counter().value(), 1);

    // The last one is served while the help plays: the help gives way and the stand still ends.
    ASSERT_TRUE(waitFor([] { return stand().commonLayout()->help()->touchable(); }, 3));
    tapNode(*stand().commonLayout()->help());
    EXPECT_TRUE(stand().tutorial()->playing());
    tapNode(stand().aliens().front()->node());
    EXPECT_EQ(stand().counter().value(), 0);
    EXPECT_FALSE(stand().commonLayout()->help()->touchable());
    ASSERT_TRUE(waitFor(
        [] {
            return std::all_of(stand().martians().begin(), stand().martians().end(),
                               [](const auto& m) { return m->state() == GreenAlien::State::Gone; });
        },
        6))
        << "the last martian walks away";
    const double left = now();
    ASSERT_TRUE(waitFor([] { return stand().getCharacter() == PlusOne::kPopcorn; }, 8))
        << "the stand ends although a help was playing";
    EXPECT_NEAR(now() - left, 3.5, 0.2);
    EXPECT_TRUE(stand().nodeGame()->drakko()->visible());
    EXPECT_TRUE(stand().nodeGame()->popcorn_shop()->visible());
    EXPECT_FALSE(stand().nodeGame()->pulpo()->visible());
    EXPECT_GE(stand().aliens().size(), 3U);
    EXPECT_LE(stand().aliens().size(), 6U);
    EXPECT_EQ(stand().counter().value(), static_cast<int>(stand().aliens().size()));
    EXPECT_EQ(stand().operation(), PlusOne::kSum);
    run("wait 2");
    shot("rides-plusone-popcorn");
}

// Later visits open with three to six in line, the counts of four stands in a row using 3, 4, 5
// and 6 once each. Idle in the adding phase: 7 s, the move-all help (4 s), 10 s, a helped move of
// the lowest-numbered free martian into the next place, 7 s, the move-all help again.
TEST_F(PlusOnePlay, LaterVisitsDrawTheirStartCountsAndTheIdleLadderHelpsMoveOne)
{
    openStand();
    tapNode(*stand().commonLayout()->skip_top_left());
    backToHub();
    std::multiset<std::size_t> counts;
    for (int visit = 0; visit < 4; ++visit) {
        openStand();
        counts.insert(stand().aliens().size());
        EXPECT_EQ(stand().counter().value(), static_cast<int>(stand().aliens().size()));
        EXPECT_EQ(stand().getCharacter(), PlusOne::kCottonCandy) << "every visit opens at Okki's";
        if (visit < 3) {
            backToHub();
        }
    }
    EXPECT_EQ(counts, (std::multiset<std::size_t>{3, 4, 5, 6}));

    const std::size_t inLine = stand().aliens().size();
    const int lowest = *std::min_element(stand().aliensFree().begin(), stand().aliensFree().end());
    ASSERT_TRUE(waitFor([] { return stand().tutorial()->playing(); }, 8));
    const double moveAll = now();
    ASSERT_TRUE(waitFor([] { return !stand().tutorial()->playing(); }, 5));
    EXPECT_NEAR(now() - moveAll, 4, 0.2);
    ASSERT_TRUE(waitFor([] { return stand().tutorial()->playing(); }, 11)) << "the helped move";
    EXPECT_NEAR(now() - moveAll, 4 + 10, 0.3);
    EXPECT_FALSE(stand().touchable()) << "nothing else moves while the hand helps";
    ASSERT_TRUE(waitFor([] { return !stand().tutorial()->playing(); }, 7));
    EXPECT_EQ(stand().aliens().size(), inLine + 1);
    EXPECT_EQ(stand().aliens().back()->number(), lowest);
    EXPECT_FLOAT_EQ(stand().aliens().back()->node().x(), PlusOne::kPositionX[inLine]);
    EXPECT_EQ(stand().counter().value(), static_cast<int>(inLine + 1));
    EXPECT_TRUE(stand().touchable());
    const double helped = now();
    ASSERT_TRUE(waitFor([] { return stand().tutorial()->playing(); }, 8)) << "the move-all help again";
    EXPECT_NEAR(now() - helped, 7, 0.3);
}

}  // namespace
