/*
 * Builds animations with NodeAnimator, moves them on by exact time steps and checks the values
 * that reach the node. Calls such as fadeIn() or moveTo() add keyframes to the animator's
 * properties, play() starts it, and AnimatorManager::update(), called through frames(), advances
 * what is playing and writes the results to the target. Plain and Tinted stand for nodes with and
 * without a colour, while the last tests use a real Node and the animators it owns.
 * AnimatorManager is shared by all tests, so it is stopped after each.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "base/Error.h"
#include "base/Log.h"
#include "support/Testing.h"
#include "tween/Attribute.h"
#include "velbric/animator/AnimatorGroup.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/animator/RectangleAnimator.h"
#include "velbric/core/Node.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/NodeClipping.h"

namespace {

using velbric::animator::AnimatorManager;
using velbric::animator::Keyframe;
using velbric::core::NodeAnimator;

// A node's standard attributes; a tinted one also has a colour.
class Plain : public base::Object, public tween::Animatable {
public:
    double x() const { return _x; }
    void setX(double v) { _x = v; }
    double y() const { return _y; }
    void setY(double v) { _y = v; }
    double rotation() const { return _rotation; }
    void setRotation(double v) { _rotation = v; }
    double scaleX() const { return _scaleX; }
    void setScaleX(double v) { _scaleX = v; }
    double scaleY() const { return _scaleY; }
    void setScaleY(double v) { _scaleY = v; }
    double alpha() const { return _alpha; }
    void setAlpha(double v) { _alpha = v; }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    bool touchable() const { return _touchable; }
    void setTouchable(bool v) { _touchable = v; }
    // Kept apart from visible: blinking switches this one, so a dark node can still count as
    // visible.
    bool lit() const { return _lit; }
    void setLit(bool v) { _lit = v; }

    // Pairs each name with its getter and setter, which is how an animator reaches the values
    // without knowing the class. The table is static, so all instances share it.
    const tween::Attributes& attributes() const override
    {
        static const tween::Attributes table("Plain",
                                             {
                                                 tween::attribute<&Plain::x, &Plain::setX>("x"),
                                                 tween::attribute<&Plain::y, &Plain::setY>("y"),
                                                 tween::attribute<&Plain::rotation, &Plain::setRotation>("rotation"),
                                                 tween::attribute<&Plain::scaleX, &Plain::setScaleX>("scaleX"),
                                                 tween::attribute<&Plain::scaleY, &Plain::setScaleY>("scaleY"),
                                                 tween::attribute<&Plain::alpha, &Plain::setAlpha>("alpha"),
                                                 tween::attribute<&Plain::visible, &Plain::setVisible>("visible"),
                                                 tween::attribute<&Plain::touchable, &Plain::setTouchable>("touchable"),
                                                 tween::attribute<&Plain::lit, &Plain::setLit>("lit"),
                                             });
        return table;
    }

private:
    double _x = 0;
    double _y = 0;
    double _rotation = 0;
    double _scaleX = 1;
    double _scaleY = 1;
    double _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    bool _lit = true;
};

class Tinted : public Plain {
public:
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t v) { _color = v; }
    // Hands on Plain's table, so the standard attributes stay available beside the colour.
    // Kind::Color has the channels blended one by one: halfway from white to black is 0x7F7F7F,
    // where halving the plain number would give 0x7FFFFF.
    const tween::Attributes& attributes() const override
    {
        static const tween::Attributes table(
            "Tinted", {tween::attribute<&Tinted::color, &Tinted::setColor>("color", tween::Kind::Color)},
            &Plain::attributes());
        return table;
    }

private:
    std::uint32_t _color = 0xFFFFFF;
};

class NodeAnimatorTest : public testing_support::EngineTest {
protected:
    // Stops what is playing before the animator is released, and the animator before its node.
    void TearDown() override
    {
        AnimatorManager::stop();
        animator = nullptr;
        node = nullptr;
        EngineTest::TearDown();
    }
    // Makes count updates of step seconds each; frames(1, t) covers t in a single jump.
    static void frames(int count, double step)
    {
        for (int i = 0; i < count; ++i) {
            AnimatorManager::update(step);
        }
    }
    // Reduces a property to time and value pairs, so a whole track can be compared at once.
    static std::vector<std::pair<double, double>> keys(const velbric::animator::Property& p)
    {
        std::vector<std::pair<double, double>> out;
        for (const auto& k : p.keyframes()) {
            out.emplace_back(k.time(), k.value());
        }
        return out;
    }
    using Keys = std::vector<std::pair<double, double>>;

    // Declared before the animator, which is constructed from it; members are initialised in this
    // order.
    base::Ref<Plain> node = base::make<Plain>();
    base::Ref<NodeAnimator> animator = base::make<NodeAnimator>(node);
};

TEST_F(NodeAnimatorTest, Fades)
{
    animator->fadeIn(0, 0.5).play();
    // The first key applies on play(), before any update.
    EXPECT_EQ(node->alpha(), 0);
    frames(1, 0.25);
    EXPECT_DOUBLE_EQ(node->alpha(), 0.5);
    frames(1, 0.25);
    EXPECT_EQ(node->alpha(), 1);

    // Later fade in: a smooth dip from the current alpha first.
    animator->fadeIn(1, 0.5);
    // The current alpha is the key at 0, the dip ends at 1 s, and the fade itself takes the last
    // half second.
    EXPECT_EQ(keys(animator->alpha()), (Keys{{0, 1}, {1, 0}, {1.5, 1}}));
    // A key's interpolation governs the stretch leading up to it, here the fade from 1 to 1.5 s.
    EXPECT_EQ(animator->alpha().keyframes()[2].interpolation(), Keyframe::LINEAR);
    animator->play();
    frames(1, 0.5);
    // A straight line would be at 0.5 halfway down. The key after the dip also bends the smooth
    // stretch, which brings it to 0.375.
    EXPECT_DOUBLE_EQ(node->alpha(), 0.375);

    // Fading out late: the overshooting smooth stretch is held at 1.
    AnimatorManager::stop();
    // Clears the fade in's keys, so that the fade out starts from an empty track.
    animator->reset();
    node->setAlpha(1);
    animator->fadeOut(2, 0.5).play();
    frames(1, 1);
    EXPECT_EQ(node->alpha(), 1);
    frames(1, 1.25);
    // At 2.25 s, halfway through the half second of fading.
    EXPECT_DOUBLE_EQ(node->alpha(), 0.5);
}

TEST_F(NodeAnimatorTest, Blinks)
{
    // Hidden beforehand to show that blinking makes the node visible again.
    node->setVisible(false);
    animator->blink(0, 0.3, 0.1, 3);
    // Three dark phases of 0.1 s with two lit ones of 0.3 s between them: 0.3 + 0.6. The dark
    // phases begin at 0, 0.4 and 0.8.
    EXPECT_DOUBLE_EQ(animator->duration(), 0.9);
    animator->play();
    std::vector<bool> seen;
    double clock = 0;
    for (double t : {0.05, 0.2, 0.45, 0.6, 0.85}) {
        // The times in the list count from the start, but frames() takes a step, so the previous
        // time is subtracted.
        frames(1, t - clock);
        clock = t;
        seen.push_back(node->lit());
        EXPECT_TRUE(node->visible()) << "a blinking node takes touches in its dark phases too";
    }
    // Hidden, shown, hidden, shown, hidden, then shown for good.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false}));
    frames(1, 0.1);
    EXPECT_TRUE(node->lit());
    EXPECT_FALSE(animator->playing());

    // Cut short in a dark phase, it leaves the node lit.
    animator->reset();
    animator->blink(0, 0.3, 0.1, 3).play();
    EXPECT_FALSE(node->lit());
    animator->stop();
    EXPECT_TRUE(node->lit());

    AnimatorManager::stop();
    animator->reset();
    animator->blinkAlpha(0, 0.2, 0.2, 2).play();
    EXPECT_EQ(node->alpha(), 0);
    frames(1, 0.2);
    // At exactly 0.2 s the dark phase is over: its end belongs to the lit one.
    EXPECT_EQ(node->alpha(), 1);
    EXPECT_THROW(animator->blink(0, 0, 0, 2), base::Error);  // Playing.
}

TEST_F(NodeAnimatorTest, MovesAtASpeed)
{
    // Times come from distance over speed, 100 / 50 = 2 s, and the second move goes on from where
    // the first ends. Both axes get a key for each move, so the one that does not change holds
    // still instead of drifting towards a later key.
    animator->moveTo(100, 0, 50).moveTo(100, 100, 50);
    EXPECT_EQ(keys(animator->x()), (Keys{{0, 0}, {2, 100}, {4, 100}}));
    EXPECT_EQ(keys(animator->y()), (Keys{{0, 0}, {2, 0}, {4, 100}}));

    auto other = base::make<NodeAnimator>(node);
    // A path given as a list makes the same keys as the chained calls.
    other->move({{100, 0}, {100, 100}}, 50);
    EXPECT_EQ(keys(other->x()), keys(animator->x()));

    node->setX(300);
    node->setY(40);
    auto still = base::make<NodeAnimator>(node);
    // The wait holds both axes for 0.5 s; the move then covers 100 at 50 a second and ends at 2.5
    // s.
    still->nomove(0.5).moveTo(200, 40, 50);
    EXPECT_EQ(keys(still->x()), (Keys{{0, 300}, {0.5, 300}, {2.5, 200}}));
    still->moveTo(200, 40, 50);  // Nowhere to go: no key.
    EXPECT_EQ(still->x().keyframes().size(), 3U);
    // No duration can be worked out from a speed of zero, and a wait of zero is refused too.
    EXPECT_THROW(still->moveTo(0, 0, 0), base::ArgumentError);
    EXPECT_THROW(still->nomove(0), base::ArgumentError);
}

TEST_F(NodeAnimatorTest, ScaleTurnAndRanges)
{
    animator->scale(2, 1).play();
    frames(1, 0.5);
    EXPECT_DOUBLE_EQ(node->scaleX(), 1.5);  // Two smooth keys make a straight line.
    EXPECT_DOUBLE_EQ(node->scaleY(), 1.5);
    // Runs the scaling to its end, so the animator is no longer playing when keys are added; while
    // it plays, changes throw.
    frames(1, 0.5);

    // Both tracks leave the range of their attribute. At 0.625 s rotation has reached 450 and
    // wraps to 90, while alpha is 2 - 3 * 0.625 = 0.125. At the end, 720 wraps to 0 and alpha -1
    // is held at 0.
    animator->rotation().addKeyframe(0, 0).addKeyframe(1, 720, Keyframe::LINEAR);
    animator->alpha().addKeyframe(0, 2).addKeyframe(1, -1, Keyframe::LINEAR);
    animator->play();
    frames(1, 0.625);
    EXPECT_DOUBLE_EQ(node->rotation(), 90);
    EXPECT_EQ(node->alpha(), 0.125);
    frames(1, 0.375);
    EXPECT_EQ(node->rotation(), 0);
    EXPECT_EQ(node->alpha(), 0);
}

TEST_F(NodeAnimatorTest, ColourOnlyForTintedNodes)
{
    // Plain has no colour attribute, so callers have to check for null before adding colour keys.
    EXPECT_EQ(animator->color(), nullptr);
    auto tinted = base::make<Tinted>();
    auto tint = base::make<NodeAnimator>(tinted);
    ASSERT_NE(tint->color(), nullptr);
    // The only key is at 1 s, so the animation starts from the colour the node already has, white.
    tint->color()->addKeyframe(1, 0x000000);
    tint->play();
    frames(1, 0.5);
    EXPECT_EQ(tinted->color(), 0x7F7F7FU);

    // The colour at construction decides: an animator made on a black node has no colour property,
    // although the class has the attribute.
    tinted->setColor(0);
    EXPECT_EQ(base::make<NodeAnimator>(tinted)->color(), nullptr);  // Black when made.
}

TEST_F(NodeAnimatorTest, ScriptErrorsNameTheNode)
{
    std::string reported;
    base::log::setErrorHook([&](std::string_view text) { reported = text; });
    auto real = base::make<velbric::core::Node>();
    real->setTag("door");
    // The script throws during the update that reaches 0.5 s. The error is caught there and logged
    // with the node, the time and the script's index, so it does not escape from frames().
    real->animator().addScript(0.5, real.get(), [] { throw base::Error("Door.open()", "stuck"); }).play();
    frames(1, 0.5);
    EXPECT_NE(reported.find("ScriptKeyframe.execute(): " + real->toString() + " time=0.5, script=0"), std::string::npos)
        << reported;
    EXPECT_NE(reported.find("Door.open(): stuck"), std::string::npos) << reported;
}

TEST_F(NodeAnimatorTest, ANodesOwnAnimatorsDriveItAndStopWithIt)
{
    auto real = base::make<velbric::core::Node>();
    NodeAnimator& own = real->animator();
    EXPECT_EQ(&real->animator(), &own);  // Made once.
    EXPECT_EQ(own.target(), real.get());
    EXPECT_EQ(own.color(), nullptr);  // A plain node has no colour.
    // Both effects start at 0 and run side by side: at 0.25 s the half-second fade is at 0.5 and
    // the one-second move at 25.
    own.fadeIn(0, 0.5).moveTo(100, 0, 100).play();
    frames(1, 0.25);
    EXPECT_FLOAT_EQ(real->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(real->x(), 25);

    // The clipping has an animator of its own, which the same updates drive.
    auto& clip = real->clipping().animator();
    clip.width().addKeyframe(0, 0).addKeyframe(1, 200, Keyframe::LINEAR);
    clip.play();
    frames(1, 0.5);
    EXPECT_FLOAT_EQ(real->clipping().width(), 100);

    // Disposing the node takes its animator out of its group and stops both animators.
    auto group = base::make<velbric::animator::AnimatorGroup>();
    AnimatorManager::stop();
    base::Ref<NodeAnimator> held(&own);
    group->add(held);
    // Lets go of the test's own reference, so it does not affect what dispose() does to the group.
    held = nullptr;
    EXPECT_EQ(own.group(), group.get());
    clip.play();
    // Only the clipping's animator is playing here, so the count of 0 below shows that dispose()
    // reaches that one too.
    real->dispose();
    EXPECT_TRUE(group->animators().empty());
    EXPECT_EQ(AnimatorManager::count(), 0U);
}

}  // namespace
