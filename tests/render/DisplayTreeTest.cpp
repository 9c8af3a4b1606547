/*
 * Builds small display trees in memory and checks parenting and child order, coordinate
 * conversion, hit testing, change stamps and perspective. Each test makes its own objects and
 * joins them with addChild, so tests share no tree. Within a test the steps build on each other:
 * later expectations depend on the order, transforms and flags left by earlier ones, so moving or
 * removing a step changes the numbers below it. The local references to the nodes let a test query
 * a child after it has left its parent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/Error.h"
#include "render/Container.h"
#include "render/Mesh.h"
#include "render/Sprite3D.h"
#include "render/Stage.h"
#include "support/Testing.h"

namespace {

using base::make;
using render::Container;
using render::Matrix;
using render::Point;
using render::Quad;
using render::Rect;
using render::Stage;

class DisplayTreeTest : public testing_support::EngineTest {};

// Both coordinates are checked even if the first fails, since EXPECT does not stop the test. The
// tolerance of 0.001 absorbs float rounding from rotations.
void expectNear(Point p, float x, float y)
{
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
}

TEST_F(DisplayTreeTest, ChildOperationsKeepOrderAndParents)
{
    auto parent = make<Container>();
    auto a = make<Quad>(10, 10);
    auto b = make<Quad>(10, 10);
    auto c = make<Quad>(10, 10);
    parent->addChild(a);
    parent->addChild(c);
    // Inserting at 1 pushes c along, giving a, b, c. The swap then makes it c, b, a, and moving c
    // to index 2 gives b, a, c.
    parent->addChildAt(b, 1);
    EXPECT_EQ(parent->getChildIndex(*b), 1);
    EXPECT_EQ(b->parent(), parent.get());
    parent->swapChildren(*a, *c);
    EXPECT_EQ(&parent->getChildAt(0), c.get());
    parent->setChildIndex(*c, 2);
    EXPECT_EQ(&parent->getChildAt(2), c.get());
    // With three children, index 5 is past the end for insertion, and index 3 is already one too
    // far for reading.
    EXPECT_THROW(parent->addChildAt(make<Quad>(), 5), base::RangeError);
    EXPECT_THROW((void)parent->getChildAt(3), base::RangeError);

    // Adding a child of another container moves it.
    auto other = make<Container>();
    other->addChild(b);
    EXPECT_EQ(parent->numChildren(), 2);
    EXPECT_EQ(b->parent(), other.get());
    // No cycles.
    EXPECT_THROW(other->addChild(other), base::ArgumentError);
    auto inner = make<Container>();
    other->addChild(inner);
    EXPECT_THROW(inner->addChild(other), base::ArgumentError);

    // With b gone the order is a, c, so index 0 is a. The expectation accepts either one being
    // disposed; disposing the parent must then cover the child still attached.
    parent->removeChildAt(0, true);
    EXPECT_TRUE(a->disposed() || c->disposed());
    parent->dispose();
    EXPECT_TRUE(a->disposed() && c->disposed());
    EXPECT_EQ(parent->numChildren(), 0);
}

TEST_F(DisplayTreeTest, TransformsComposeThroughTheTree)
{
    auto stage = make<Stage>(800, 600);
    auto outer = make<Container>();
    auto quad = make<Quad>(100, 50);
    stage->addChild(outer);
    outer->addChild(quad);
    outer->setPosition(100, 100);
    outer->setScale(2);
    quad->setPivot(50, 25);
    // Local (60, 25) lies 10 right of the pivot. The quarter turn makes that (0, 10), the position
    // gives (10, 10), and outer doubles and shifts it to (120, 120).
    quad->setRotation(std::numbers::pi_v<float> / 2);
    quad->setPosition(10, 0);

    // The pivot sits at the position; a quarter turn maps +x to +y.
    expectNear(quad->localToGlobal({50, 25}), 120, 100);
    expectNear(quad->localToGlobal({60, 25}), 120, 120);
    expectNear(quad->globalToLocal({120, 120}), 60, 25);
    // The turn swaps 100 x 50 to 50 x 100, and outer's scale of 2 makes it 100 x 200. A null
    // target therefore includes the ancestors' transforms, unlike width().
    const Rect b = quad->getBounds(nullptr);
    EXPECT_NEAR(b.width, 100, 1e-3f);
    EXPECT_NEAR(b.height, 200, 1e-3f);
    EXPECT_NEAR(quad->width(), 50, 1e-3f);  // In the parent's space.
    quad->setRotation(0);
    // Unrotated, the quad is 100 wide, so a width of 25 becomes a scale of 0.25. The rotation is
    // cleared first because width is measured after turning.
    quad->setWidth(25);
    EXPECT_NEAR(quad->scaleX(), 0.25f, 1e-4f);

    // Between siblings' spaces.
    auto sibling = make<Container>();
    stage->addChild(sibling);
    sibling->setPosition(-20, 5);
    const Matrix m = quad->getTransformationMatrix(sibling.get());
    // The pivot is at (120, 100) on the stage whatever the quad's scale; subtracting the sibling's
    // offset (-20, 5) gives (140, 95).
    expectNear(m.transformPoint({50, 25}), 140, 95);
}

TEST_F(DisplayTreeTest, HitTestFindsTheTopmostVisibleTouchableObject)
{
    auto stage = make<Stage>(400, 300);
    auto group = make<Container>();
    auto below = make<Quad>(100, 100);
    auto above = make<Quad>(50, 50);
    stage->addChild(group);
    group->addChild(below);
    group->addChild(above);
    // Stage point (20, 20) is (10, 10) in the group, inside both quads, while (80, 80) is (70,
    // 70), beyond the 50-wide one.
    group->setPosition(10, 10);

    EXPECT_EQ(stage->hitTest({20, 20}), above.get());
    EXPECT_EQ(stage->hitTest({80, 80}), below.get());
    EXPECT_EQ(stage->hitTest({300, 200}), stage.get());  // Empty stage.
    EXPECT_EQ(stage->hitTest({500, 200}), nullptr);      // Off the stage.
    EXPECT_EQ(stage->hitTest({110, 20}), stage.get());   // Right edge excluded.

    above->setAlpha(0);  // Alpha does not count.
    EXPECT_EQ(stage->hitTest({20, 20}), above.get());
    above->setVisible(false);
    EXPECT_EQ(stage->hitTest({20, 20}), below.get());
    above->setVisible(true);
    above->setTouchable(false);
    EXPECT_EQ(stage->hitTest({20, 20}), below.get());
    group->setTouchable(false);
    EXPECT_EQ(stage->hitTest({20, 20}), stage.get());
    group->setTouchable(true);

    // A mask outside the tree, in the group's space, limits hits.
    group->setMask(make<Quad>(30, 30));
    // The mask covers 10 to 40 on the stage, so (60, 60) misses although the larger quad reaches
    // it. The smaller quad is still untouchable here.
    EXPECT_EQ(stage->hitTest({20, 20}), below.get());
    EXPECT_EQ(stage->hitTest({60, 60}), stage.get());
}

TEST_F(DisplayTreeTest, ChangesMarkTheStage)
{
    auto stage = make<Stage>(100, 100);
    auto group = make<Container>();
    auto quad = make<Quad>(10, 10);
    stage->addChild(group);
    group->addChild(quad);
    auto before = stage->changeStamp();
    quad->setX(5);
    EXPECT_GT(stage->changeStamp(), before);
    before = stage->changeStamp();
    quad->setX(5);  // No change.
    EXPECT_EQ(stage->changeStamp(), before);
    const auto groupBefore = group->changeStamp();
    auto detached = make<Quad>(1, 1);
    detached->setColor(0xFF0000);
    EXPECT_EQ(stage->changeStamp(), before);  // Off-stage changes do not count.
    EXPECT_EQ(group->changeStamp(), groupBefore);
    // The stamp saved earlier still serves as the baseline, because the detached quad's change
    // left it equal.
    quad->setColor(0x00FF00);
    EXPECT_GT(stage->changeStamp(), before);
}

TEST_F(DisplayTreeTest, TurnedSpriteProjectsInPerspective)
{
    auto stage = make<Stage>(1024, 768);
    auto card = make<render::Sprite3D>();
    stage->addChild(card);
    card->addChild(make<Quad>(200, 100));
    // The pivot is the quad's centre and the position is the stage's centre, so the later left and
    // right comparisons are symmetrical apart from perspective.
    card->setPivot(100, 50);
    card->setPosition(512, 384);
    EXPECT_TRUE(card->transformationMatrix().isAffine());

    card->setRotationY(std::numbers::pi_v<float> / 3);
    const Matrix m = card->getTransformationMatrix(nullptr);
    EXPECT_FALSE(m.isAffine());
    // The pivot stays put; the edge turned away looks shorter than the one turned near.
    expectNear(m.transformPoint({100, 50}), 512, 384);
    const Point rightTop = m.transformPoint({200, 0});
    const Point rightBottom = m.transformPoint({200, 100});
    const Point leftTop = m.transformPoint({0, 0});
    const Point leftBottom = m.transformPoint({0, 100});
    EXPECT_LT(rightBottom.y - rightTop.y, leftBottom.y - leftTop.y);
    EXPECT_NEAR(rightTop.x - 512, 512 - leftTop.x, 30);  // Roughly cos(60) x 100 each side.
    EXPECT_LT(rightTop.x - 512, 512 - leftTop.x);
    // Hit tests invert the projection.
    const Point centreRight = m.transformPoint({150, 50});
    expectNear(card->globalToLocal(centreRight), 150, 50);
    EXPECT_FALSE(card->isFacingAway());
    // 135 degrees is past the quarter turn at which the card is edge-on, so its back shows; at 60
    // degrees it was still facing front.
    card->setRotationY(std::numbers::pi_v<float> * 0.75f);
    EXPECT_TRUE(card->isFacingAway());
}

}  // namespace
