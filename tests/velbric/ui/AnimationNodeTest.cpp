/*
 * Checks how animation nodes and sequence nodes show frames in their image, and how they link to
 * the animations, listeners and masks behind them. Time moves only through explicit steps, so each
 * expected frame follows from the number of steps taken. A node and its animation refer to each
 * other, and much of the checking is about when that link is made, cut or passed on: on
 * replacement, on leaving the stage, on duplication and on disposal.
 */
#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"
#include "velbric/assets/Sequence.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using namespace widgets;
using velbric::assets::Animation;
using velbric::assets::AnimationEvent;
using velbric::assets::Sequence;
using velbric::assets::SequenceState;
using velbric::ui::AnimationNode;
using velbric::ui::SequenceNode;

// Slightly more than a frame, so that rounding cannot leave a step just short of the next frame.
// The surplus is small enough that a few steps in a row still advance one frame each.
constexpr double kFrame = Animation::FRAME_TIME * 1.01;

// Remembers which animation sent the latest event, so a replaced animation can be told from the
// current one.
class Counter : public base::Object, public velbric::assets::AnimationListener {
public:
    void onAnimationEvent(const AnimationEvent& event) override
    {
        ++events;
        last = event.animation();
    }
    int events = 0;
    Animation* last = nullptr;
};

using AnimationNodeTest = WidgetTest;

TEST_F(AnimationNodeTest, ShowsItsAnimationAndHandsItTheNodesListenerAndTint)
{
    auto given = animation();
    auto node = make<AnimationNode>(given);
    EXPECT_EQ(given->node(), nullptr);  // Given to the constructor: not linked.
    scene->addNode(node);
    auto& image = imageOf(*node);
    EXPECT_EQ(image.texture().get(), walkTexture(0));
    EXPECT_FALSE(node->playing());

    auto counter = make<Counter>();
    // The listener is set on the node, which hands it to the animation it holds now and, further
    // down, to the one that replaces it.
    node->setAnimationListener(counter);
    node->setAnimationListenerFrame(true);
    EXPECT_EQ(given->listener(), counter.get());
    node->play();
    step(kFrame);
    EXPECT_EQ(node->frameIndex(), 1);
    EXPECT_EQ(image.texture().get(), walkTexture(1));
    node->setColor(0xFF0000);  // Later frames are tinted too.
    step(kFrame);
    EXPECT_EQ(image.texture().get(), walkTexture(2));
    EXPECT_EQ(image.color(), 0xFF0000U);

    // A new animation: the old one plays on, drawing nowhere, still telling its listener.
    auto next = animation(1, "next");
    // Unlike the constructor, the setter links the animation back to the node. It also cuts the
    // old animation's link and picture, but does not stop it.
    node->setAnimation(next);
    EXPECT_EQ(next->node(), node.get());
    EXPECT_EQ(given->node(), nullptr);
    EXPECT_TRUE(given->playing());
    EXPECT_EQ(given->picture(), nullptr);
    EXPECT_FALSE(next->playing());
    EXPECT_EQ(next->listener(), counter.get());
    EXPECT_EQ(image.texture(), atlas->animations()[1]->frames()[0]->texture());
    counter->events = 0;
    // Restarting the replaced animation must leave the image on the new one's first frame, since
    // it has no picture to draw to.
    given->seekAndPlay(0);
    EXPECT_EQ(counter->last, given.get());
    EXPECT_EQ(image.texture(), atlas->animations()[1]->frames()[0]->texture());

    // Leaving the stage detaches it; coming back draws again.
    scene->removeNode(*node, false);
    EXPECT_EQ(next->picture(), nullptr);
    // The picture is attached again when the node returns. Removal was done without disposal, so
    // the node is still usable.
    scene->addNode(node);
    EXPECT_NE(next->picture(), nullptr);

    // Without an animation: the defaults.
    auto empty = make<AnimationNode>();
    EXPECT_EQ(empty->frameIndex(), -1);
    EXPECT_EQ(empty->frameCount(), -1);
    EXPECT_EQ(empty->frame(), nullptr);
    empty->play();  // Nothing.

    // Disposing the node takes its current animation along, while the replaced one has to be
    // disposed separately.
    node->dispose();
    EXPECT_TRUE(next->disposed());
    EXPECT_FALSE(given->disposed());  // Replaced: it belongs to whoever set it.
    given->dispose();
}

TEST_F(AnimationNodeTest, ADuplicateOwnsAFreshStoppedCopy)
{
    auto node = make<AnimationNode>();
    node->setAnimation(animation());
    node->setAnimationListener(make<Counter>().get());
    // Playing from frame 2 makes the source differ from a fresh copy, so frame 0 and the stopped
    // state prove that neither was carried over.
    node->seekAndPlay(2);
    auto copy = base::cast<AnimationNode>(node->duplicate());
    ASSERT_TRUE(copy);
    ASSERT_NE(copy->animation(), node->animation());
    EXPECT_EQ(copy->animation()->node(), copy.get());
    EXPECT_EQ(copy->frameIndex(), 0);
    EXPECT_FALSE(copy->playing());
    EXPECT_EQ(copy->animationListener(), nullptr);
    node->dispose();
    copy->dispose();
}

TEST_F(AnimationNodeTest, TouchesCountOnlyOnSolidMaskCells)
{
    struct Case {
        const char* name;
        int list;
        float x, y;
        bool hit;
    };
    // The bounds are 8 x 8 and the margin is 4. Without a mask, x = 9 still counts, as it lies
    // within 8 + 4. With the mask of list 2, the point (6, 6) misses although it is inside the
    // bounds.
    constexpr Case kCases[] = {
        {"solid cell", 2, 1, 1, true},
        {"clear cell", 2, 6, 6, false},
        {"no mask, inside", 0, 6, 6, true},
        {"no mask, in the margin outside", 0, 9, 4, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto node = make<AnimationNode>(animation(c.list));
        scene->addNode(node);
        const auto& hit = imageOf(*node).hitFunction();
        ASSERT_TRUE(hit);
        const velbric::display::Rectangle bounds{0, 0, 8, 8};
        EXPECT_EQ(hit(bounds, {c.x, c.y}, 4), c.hit);
        node->dispose();
    }
}

TEST_F(AnimationNodeTest, ASequenceNodeHitTestsTheLastFrameAfterFinishing)
{
    std::vector<Ref<SequenceState>> states{
        make<SequenceState>("idle", std::vector{animation(0), animation(2)}, std::vector{1.0, 1.0})};
    auto node = make<SequenceNode>();
    EXPECT_EQ(node->stateIndex(), -1);
    EXPECT_EQ(node->stateCount(), -1);
    node->setSequence(make<Sequence>("s", "", std::move(states)));
    EXPECT_EQ(node->sequence()->node(), node.get());
    scene->addNode(node);
    auto& image = imageOf(*node);
    EXPECT_EQ(image.texture().get(), &velbric::display::Image::nullTexture());  // No state: nothing shows.
    // The state was made as "idle", so the lookup ignores case.
    node->setStateById("IDLE");
    EXPECT_EQ(image.texture().get(), walkTexture(0));
    // Enough steps to play through both animations of the state; afterwards the node stops but
    // keeps state 0 and the last picture.
    for (int i = 0; i < 6; ++i) {
        step(kFrame);
    }
    EXPECT_FALSE(node->playing());
    EXPECT_EQ(node->stateIndex(), 0);
    EXPECT_EQ(image.texture(), atlas->animations()[2]->frames()[0]->texture());
    // The mask now comes from the second animation's frame, the one left showing, so the clear
    // cell at (6, 6) misses.
    const auto& hit = image.hitFunction();
    EXPECT_TRUE(hit({0, 0, 8, 8}, {1, 1}, 0));
    EXPECT_FALSE(hit({0, 0, 8, 8}, {6, 6}, 0));

    auto copy = base::cast<SequenceNode>(node->duplicate());
    // The copy has the sequence with its one state, but does not take over the state the source is
    // in.
    EXPECT_EQ(copy->stateIndex(), -1);
    EXPECT_EQ(copy->stateCount(), 1);
    // Index -1 leaves every state and empties the image again.
    node->setState(-1);
    EXPECT_EQ(image.texture().get(), &velbric::display::Image::nullTexture());
    node->dispose();
    copy->dispose();
}

}  // namespace
