/*
 * Checks how a finger's press, move and lift on a thing become a swipe with a direction, or
 * nothing. The scene hands its touches to a listener, which passes them to whatever function the
 * test has set; that function feeds them to the swipe follower together with the ball. The last
 * test needs no stage and checks only the arithmetic of where a throw meets a horizontal line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "render/Mesh.h"
#include "support/GameStage.h"
#include "units/shared/game/Fling.h"
#include "velbric/core/Scene.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/core/TouchListener.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace {

using base::make;
using base::Ref;
using units::shared::game::Fling;
using velbric::display::Point;

/// Hands every touch of the stage to the test.
class Hand : public base::Object, public velbric::core::TouchListener {
public:
    void onTouchEvent(velbric::core::TouchEvent& event) override
    {
        // With no function set, touches are dropped, as between two swipes. The count is checked
        // first because the handler reads a touch from the event.
        if (fn && event.touchCount() > 0) {
            fn(event.touch());
        }
    }
    std::function<void(const velbric::core::Touch&)> fn;
};

/// A 100 x 100 ball at (400, 500) to (500, 600) on an empty scene.
class FlingTest : public testing_support::GameStage<> {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        start();
        scene = make<velbric::core::Scene>();
        game->setScene(scene);
        ball = make<velbric::ui::GpuDisplayObjectNode>(make<render::Quad>(100, 100, 0xFF8040));
        ball->setPosition(400, 500);
        scene->addNode(ball);
        hand = make<Hand>();
        // The scene gets a bare pointer here, while the fixture's `hand` holds the reference for
        // the length of the test.
        scene->setTouchListener(hand.get());
        step();
    }
    void TearDown() override
    {
        hand = nullptr;
        ball = nullptr;
        scene = nullptr;
        GameStage::TearDown();
    }
    /// A swipe from `from` to `to`, routed through `follow`; the way it gave, if any.
    std::optional<Fling::Way> swipe(Fling& fling, Point from, Point to, bool allowed = true)
    {
        std::optional<Fling::Way> way;
        hand->fn = [&](const velbric::core::Touch& touch) {
            // Only an answer that holds a way is stored, so a later touch that gives nothing does
            // not wipe it out.
            if (auto w = fling.follow(touch, *ball, allowed)) {
                way = w;
            }
        };
        // A frame runs after each phase, so press, move and lift reach the follower in the order a
        // finger makes them.
        touch(platform::TouchPhase::Began, from.x, from.y);
        step();
        touch(platform::TouchPhase::Moved, to.x, to.y);
        step();
        touch(platform::TouchPhase::Ended, to.x, to.y);
        step();
        // The function refers to this call's locals and parameters, so it must be gone before they
        // are.
        hand->fn = nullptr;
        return way;
    }

    Ref<velbric::core::Scene> scene;
    Ref<velbric::core::Node> ball;
    Ref<Hand> hand;
};

TEST_F(FlingTest, ASwipeCountsOnlyFromTheThingFarEnoughAndTheWayTheRuleTakes)
{
    // The default rule takes upward swipes only. The cases below place its least length above 30
    // and at no more than 41.
    const Fling::Rule up{};
    const Fling::Rule any{.minLength = 50, .towards = Fling::Towards::Any};
    struct Case {
        const char* what;
        Fling::Rule rule;
        Point from;
        Point to;
        bool counts;
    };
    // Y grows downwards, so a swipe up ends at a smaller y: 550 to 509 is 41 up. The ball covers x
    // 400 to 500, which puts a press at x 300 beside it, however long the swipe. Under the 50 of
    // `any`, 450 to 380 counts with 70 and 450 to 490 fails with 40.
    const Case cases[] = {
        {"up and to the right", up, {450, 550}, {510, 400}, true},
        {"up, just far enough", up, {450, 550}, {450, 509}, true},
        {"up, too short", up, {450, 550}, {450, 520}, false},
        {"sideways when only up counts", up, {450, 550}, {700, 550}, false},
        {"down when only up counts", up, {450, 550}, {450, 700}, false},
        {"begun off the thing", up, {300, 550}, {300, 300}, false},
        {"sideways when any way counts", any, {450, 550}, {380, 550}, true},
        {"down when any way counts", any, {450, 550}, {450, 620}, true},
        {"under the rule's own length", any, {450, 550}, {490, 550}, false},
    };
    for (const Case& c : cases) {
        // Each case starts with a fresh follower, so nothing held or refused in one case can
        // affect the next.
        Fling fling(c.rule);
        const auto way = swipe(fling, c.from, c.to);
        ASSERT_EQ(way.has_value(), c.counts) << c.what;
        if (way) {
            // The way is the end less the start: (450, 550) to (510, 400) gives dx 60 and dy -150.
            EXPECT_NEAR(way->dx, c.to.x - c.from.x, 0.01) << c.what;
            EXPECT_NEAR(way->dy, c.to.y - c.from.y, 0.01) << c.what;
        }
        // The lift ends the hold whether or not the swipe counted.
        EXPECT_FALSE(fling.holding()) << c.what;
    }
}

TEST_F(FlingTest, AForbiddenOrCancelledSwipeGivesNothing)
{
    Fling fling;
    // The swipe starts on the ball and goes 250 up, so it is the `false` that refuses it.
    EXPECT_FALSE(swipe(fling, {450, 550}, {450, 300}, false));
    EXPECT_FALSE(fling.holding());

    // Cancelled between the press and the lift (the game stopped taking swipes meanwhile).
    std::optional<Fling::Way> way;
    // The phases are sent by hand here because swipe() sends all three in one go and leaves no
    // place for a cancel.
    hand->fn = [&](const velbric::core::Touch& touch) {
        if (auto w = fling.follow(touch, *ball, true)) {
            way = w;
        }
    };
    touch(platform::TouchPhase::Began, 450, 550);
    step();
    EXPECT_TRUE(fling.holding());
    fling.cancel();
    // The lift is 250 above the press, so a short distance is not what makes the swipe fail.
    touch(platform::TouchPhase::Ended, 450, 300);
    step();
    EXPECT_FALSE(way);
}

TEST(FlingLine, AThrowCrossesALineWhereItsWayLeads)
{
    // From y 600 to the line at 200 is 400 up. At 10 across for each 20 up that is 200 to the
    // right, so 500 becomes 700.
    EXPECT_FLOAT_EQ(Fling::crossX(500, 600, {.dx = 10, .dy = -20}, 200), 700);
    // Here 300 up at 30 left for each 30 up moves x by -300, from 500 to 200.
    EXPECT_FLOAT_EQ(Fling::crossX(500, 600, {.dx = -30, .dy = -30}, 300), 200);
}

}  // namespace
