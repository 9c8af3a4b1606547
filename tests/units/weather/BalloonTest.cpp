#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "render/Mesh.h"
#include "units/support/PlainStage.h"
#include "units/unit2/weathersequence/Balloon.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace {

using base::make;
using base::Ref;
using units::unit2::weathersequence::Balloon;
using velbric::core::NodeGroup;

/// A picture group as a block builds it: the balloon node, then the picture.
class BalloonTest : public units_testing::PlainStage {
protected:
    void SetUp() override
    {
        PlainStage::SetUp();
        group = make<NodeGroup>();
        auto balloonNode = make<velbric::ui::GpuDisplayObjectNode>(make<render::Quad>(60, 80, 0xFF6060));
        balloonNode->setTag("balloon");
        balloonNode->setX(-100);
        group->addNode(balloonNode);
        group->addNode(make<velbric::ui::GpuDisplayObjectNode>(make<render::Quad>(180, 120, 0xFFFFFF)));
        group->setPosition(512, 560);
        scene->addNode(group);
        balloon = std::make_unique<Balloon>(*group);
        step();
    }
    void TearDown() override
    {
        balloon = nullptr;
        group = nullptr;
        PlainStage::TearDown();
    }
    /// `frames` frame steps, the rope moved on with each as the scene does.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            step();
            if (balloon) {
                balloon->update();
            }
        }
    }

    Ref<NodeGroup> group;
    std::unique_ptr<Balloon> balloon;
};

TEST_F(BalloonTest, SixLinksPullOutOfTheAnchorAndTheBalloonSettlesAboveThePictureAtTheEndOfTheStretchedChain)
{
    EXPECT_EQ(balloon->bodyCount(), 8);
    EXPECT_EQ(balloon->jointCount(), 7);
    ASSERT_EQ(group->nodeCount(), 3) << "the rope's drawing goes in behind balloon and picture";
    EXPECT_TRUE(balloon->ropeDrawn());

    frames(1);
    EXPECT_LT(balloon->balloonY(), -60) << "the first step pulls it out of the anchor";
    frames(599);  // 10 s
    const float x = balloon->balloonX();
    const float y = balloon->balloonY();
    RecordProperty("settled_x", std::to_string(x));
    RecordProperty("settled_y", std::to_string(y));
    // Straight above the anchor, past the 120 units of the chain: the boxes of the anchor and
    // the balloon, 120 high each, keep apart and stretch the pins.
    EXPECT_NEAR(x, 0, 2);
    EXPECT_LT(y, -140);
    EXPECT_GT(y, -165);
    EXPECT_LT(balloon->balloonSpeed(), 1) << "it comes to rest";
    EXPECT_EQ(balloon->balloonAngle(), 0) << "it never turns";
    // The node follows its body: x from its own place in the group, y from the anchor.
    EXPECT_NEAR(group->getNodeAt(1).x(), x - 100, 0.01);
    EXPECT_NEAR(group->getNodeAt(1).y(), y, 0.01);
    EXPECT_EQ(group->getNodeAt(2).y(), 0) << "the picture hangs on its fixed anchor";
}

TEST_F(BalloonTest, ADragToTheRightSwingsTheBalloonLeftAndItComesBackOverThePicture)
{
    frames(600);
    shot("balloon_rest");
    const float restX = balloon->balloonX();
    // Half a second of a drag 8 units a frame to the right: each move pushes (-8 / 4, 0).
    float least = restX;
    for (int i = 0; i < 30; ++i) {
        balloon->applyImpulse(-2, 0);
        frames(1);
        least = std::min(least, balloon->balloonX());
    }
    float most = least;
    for (int i = 0; i < 600; ++i) {
        if (i % 10 == 0 && i < 120) {
            shot("balloon_swing_" + std::to_string(i / 10));
        }
        frames(1);
        least = std::min(least, balloon->balloonX());
        most = std::max(most, balloon->balloonX());
    }
    RecordProperty("swing_left", std::to_string(restX - least));
    RecordProperty("swing_back", std::to_string(most - restX));
    EXPECT_LT(least, restX - 30) << "it lags behind the block";
    EXPECT_NEAR(balloon->balloonX(), restX, 3) << "and comes back over the picture";
    // Held by the rope, it never gets much further than where it rests.
    EXPECT_LE(std::hypot(balloon->balloonX(), balloon->balloonY()), 165);
}

TEST_F(BalloonTest, ACutFreesTheChainAndTwoSecondsLaterRopeAndBalloonLeaveUnlessEveryAnimatorStops)
{
    frames(300);
    balloon->applyImpulse(0, 10);
    balloon->cut();
    EXPECT_EQ(balloon->jointCount(), 6);
    balloon->cut();  // a second cut destroys nothing more
    EXPECT_EQ(balloon->jointCount(), 6);
    frames(60);
    EXPECT_TRUE(balloon->joined());
    EXPECT_EQ(group->nodeCount(), 3);
    EXPECT_GT(std::hypot(balloon->balloonX(), balloon->balloonY()), 165) << "it drifts off, past where it rested";
    frames(65);
    EXPECT_FALSE(balloon->joined());
    EXPECT_EQ(balloon->pictureGroup(), nullptr);
    EXPECT_EQ(group->nodeCount(), 1) << "the picture stays";
    balloon->cut();  // after the removal: nothing
    frames(5);

    // Stopping the group's animator within the 2 s keeps rope and balloon on the block.
    auto other = make<NodeGroup>();
    other->addNode(make<velbric::ui::GpuDisplayObjectNode>(make<render::Quad>(60, 80, 0xFF6060)));
    other->addNode(make<velbric::ui::GpuDisplayObjectNode>(make<render::Quad>(180, 120, 0xFFFFFF)));
    scene->addNode(other);
    balloon = std::make_unique<Balloon>(*other);
    frames(10);
    balloon->cut();
    frames(30);
    other->animator().stop(true);
    frames(150);
    EXPECT_TRUE(balloon->joined());
    EXPECT_EQ(other->nodeCount(), 3);
}

}  // namespace
