/*
 * Checks how a Property stores its keys and computes values between them, mostly without a running
 * clock. sample() prepares the property, moves it through the given times and collects the values.
 * Most tests build on `free`, an animator with no target; those about starting values use one
 * bound to the box. Segments take their interpolation from the key they arrive at, which explains
 * many of the expected numbers.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "base/Error.h"
#include "velbric/animator/Animator.h"

namespace {

using animator_test::Box;
using velbric::animator::Animator;
using velbric::animator::Keyframe;
using velbric::animator::Property;

class PropertyTest : public animator_test::AnimatorFixture {
protected:
    void TearDown() override
    {
        // Let go before the base teardown, like the fixture's own objects.
        free = nullptr;
        AnimatorFixture::TearDown();
    }
    // The property's value at each time, evaluated in order as a running clock would.
    static std::vector<double> sample(Property& p, std::initializer_list<double> times)
    {
        // Automatic tangents are filled in here, so this has to come before the first gotoTime.
        p.preprocess();
        std::vector<double> values;
        for (double t : times) {
            p.gotoTime(t);
            values.push_back(p.value());
        }
        return values;
    }

    base::Ref<Animator> free = base::make<Animator>();
};

TEST_F(PropertyTest, SmoothKeysWithAutomaticTangents)
{
    Property& line = free->addProperty("a");
    line.addKeyframe(0, 0).addKeyframe(1, 10);
    // With only two keys both tangents equal the slope, 10 per second, and the smooth curve
    // becomes a straight line.
    EXPECT_EQ(sample(line, {0.25, 0.5}), (std::vector<double>{2.5, 5}));
    EXPECT_EQ(line.keyframes()[0].tangentOut(), 10);
    EXPECT_EQ(line.keyframes()[1].tangentIn(), 10);

    Property& hill = free->addProperty("b");
    hill.addKeyframe(0, 0).addKeyframe(1, 10).addKeyframe(2, 0);
    // The middle key's tangent is half the difference of its neighbours' values, 0.5 * (0 - 0) =
    // 0, while the end keys use the slope of their only segment. Halfway up, the curve gives 0.5 *
    // 10 from the values plus 0.125 * 10 from the first tangent: 6.25. At 3, past the last key,
    // the last value holds.
    EXPECT_EQ(sample(hill, {0.5, 1, 1.5, 2, 3}), (std::vector<double>{6.25, 10, 6.25, 0, 0}));
    const auto& k = hill.keyframes();
    EXPECT_EQ(k[0].tangentOut(), 10);
    EXPECT_EQ(k[1].tangentIn(), 0);
    EXPECT_EQ(k[1].tangentOut(), 0);
    EXPECT_EQ(k[2].tangentIn(), -10);
    EXPECT_EQ(k[0].tangentIn(), Keyframe::TANGENT_AUTO);  // No smooth segment arrives there.

    Property& flat = free->addProperty("c");
    // The explicit tangents belong to the second key alone; the first key's outgoing tangent is
    // still worked out from the slope.
    flat.addKeyframe(0, 0).addKeyframe(1, 10, Keyframe::SMOOTH, 0, 0);
    flat.preprocess();
    EXPECT_EQ(flat.keyframes()[0].tangentOut(), 10);
    EXPECT_EQ(flat.keyframes()[1].tangentIn(), 0);  // Given explicitly, kept.
}

TEST_F(PropertyTest, ConstantLinearAndColourSegments)
{
    Property& step = free->addProperty("step");
    step.addKeyframe(0, 1).addKeyframe(1, 5, Keyframe::CONSTANT);
    // A CONSTANT key holds the previous value until its own time is reached, so 0.999 still gives
    // 1.
    EXPECT_EQ(sample(step, {0.5, 0.999, 1}), (std::vector<double>{1, 1, 5}));

    Property& colour = free->addProperty("colour", Property::COLOR);
    colour.addKeyframe(0, 0xFF0000).addKeyframe(1, 0x0000FF);  // SMOOTH asked, LINEAR taken.
    EXPECT_EQ(colour.keyframes()[1].interpolation(), Keyframe::LINEAR);
    // Mixed by channel: half of 255 is 127.5, cut to 127, or 7F.
    EXPECT_EQ(sample(colour, {0.5}), (std::vector<double>{0x7F007F}));

    Property& flag = free->addProperty("flag", Property::BOOLEAN);
    // Flags can't be blended, so LINEAR is stored as CONSTANT. Values read back as numbers, 1 for
    // true and 0 for false.
    flag.addKeyframe(0, true).addKeyframe(1, false, Keyframe::LINEAR);
    EXPECT_EQ(flag.keyframes()[1].interpolation(), Keyframe::CONSTANT);
    EXPECT_EQ(sample(flag, {0.9, 1}), (std::vector<double>{1, 0}));
}

TEST_F(PropertyTest, RangesClampAndWrap)
{
    Property& alpha = free->addProperty("alpha", Property::NUMBER, 0, 1);
    alpha.addKeyframe(0, 0).addKeyframe(1, 2, Keyframe::LINEAR);
    // A key may lie outside the range; the limit applies to the computed value. At 0.75 the line
    // stands at 1.5 and is held at 1.
    EXPECT_EQ(sample(alpha, {0.25, 0.5, 0.75}), (std::vector<double>{0.5, 1, 1}));

    Property& lone = free->addProperty("lone", Property::NUMBER, 0, 1);
    lone.addKeyframe(0, 1.5);
    EXPECT_EQ(sample(lone, {0, 3}), (std::vector<double>{1.5, 1.5}));  // Never evaluated.

    Property& turn = free->addProperty("turn", Property::NUMBER, 0, 360, true);
    turn.addKeyframe(0, 0).addKeyframe(1, 450, Keyframe::LINEAR);
    // Wrapping brings the value back by whole ranges: 450 - 360 = 90, and 225 needs no change.
    // Below zero it works the other way, so -10 gives 350.
    EXPECT_EQ(sample(turn, {0.5, 1}), (std::vector<double>{225, 90}));
    Property& back = free->addProperty("back", Property::NUMBER, 0, 360, true);
    back.addKeyframe(0, 0).addKeyframe(1, -10, Keyframe::LINEAR);
    EXPECT_EQ(sample(back, {1}), (std::vector<double>{350}));
}

TEST_F(PropertyTest, FirstKeyAfterZeroTakesTheTargetValue)
{
    box->setX(5);
    auto animator = base::make<Animator>(box);
    Property& x = animator->addProperty("x");
    x.addKeyframe(2, 9, Keyframe::LINEAR);
    ASSERT_EQ(x.keyframes().size(), 2U);
    EXPECT_EQ(x.keyframes()[0].time(), 0);
    EXPECT_EQ(x.keyframes()[0].value(), 5);
    EXPECT_EQ(x.keyframes()[0].interpolation(), Keyframe::CONSTANT);
    // Halfway from the box's 5 to 9 is 7. The added key is CONSTANT, but that has no effect on the
    // segment leaving it.
    EXPECT_EQ(sample(x, {1}), (std::vector<double>{7}));  // The second key's LINEAR.
    EXPECT_EQ(animator->duration(), 2);

    Property& fromNothing = free->addProperty("n");
    try {
        fromNothing.addKeyframe(2, 1);
        FAIL();
    } catch (const base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Property.addKeyframe(): Missing keyframe with time 0");
    }
    // The failed call left nothing behind, not even a key at time 0.
    EXPECT_FALSE(fromNothing.hasKeyframes());
}

// Each entry must throw ArgumentError with the given text somewhere in its message. For a wrong
// value type the text holds the property's name, its type number and the kind of value passed.
TEST_F(PropertyTest, RefusedKeys)
{
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    Property& n = free->addProperty("n");
    // Two accepted keys give the time checks something to collide with: 1 and 0 aren't later than
    // the last key, and 0.5 lies before it.
    n.addKeyframe(0, 1).addKeyframe(1, 2);
    Property& c = free->addProperty("c", Property::COLOR);
    Property& b = free->addProperty("b", Property::BOOLEAN);
    const Case cases[] = {
        {"same time", [&] { n.addKeyframe(1, 3); }, "time must be higher than the time of the last keyframe"},
        {"time 0 again", [&] { n.addKeyframe(0, 3); }, "time must be higher than the time of the last keyframe"},
        {"flag for a number", [&] { n.addKeyframe(2, true); }, "Invalid value type - n 0 Boolean"},
        {"fraction for a colour", [&] { c.addKeyframe(0, 0.5); }, "Invalid value type - c 1 Number"},
        {"negative colour", [&] { c.addKeyframe(0, -1); }, "Invalid value type - c 1 int"},
        {"number for a flag", [&] { b.addKeyframe(0, 1); }, "Invalid value type - b 2 int"},
        {"sync before last", [&] { n.syncAt(0.5); }, "time must be >= lastKeyframe.time"},
        {"constant 0", [&] { n.constant(0); }, "duration must be >0"},
        {"negative key time", [&] { Keyframe(-1, 0); }, "time must be >=0"},
        {"bad interpolation", [&] { Keyframe(0, 0, 3); }, "invalid interpolation - 3"},
        {"bad type", [&] { Property("p", 3); }, "Invalid type - 3"},
    };
    for (const Case& k : cases) {
        try {
            k.call();
            ADD_FAILURE() << k.what;
        } catch (const base::ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << k.what << ": " << e.what();
        }
    }
    // Refused keys must not be stored: `n` still has its two and `c` none.
    EXPECT_EQ(n.keyframes().size(), 2U);
    EXPECT_FALSE(c.hasKeyframes());
}

TEST_F(PropertyTest, SyncConstantAndLookups)
{
    Property& p = free->addProperty("p");
    // Without keys the last time is -1, which can't be mistaken for a real key since negative
    // times are refused.
    EXPECT_EQ(p.getLastKeyframeTime(), -1);
    EXPECT_EQ(p.getLastKeyframe(), nullptr);
    p.addKeyframe(0, 4);
    p.syncAt(0);  // At the last key: nothing.
    EXPECT_EQ(p.keyframes().size(), 1U);
    // Repeats the last value, 4, in a new key 1.5 s after the last one.
    p.constant(1.5);
    ASSERT_EQ(p.keyframes().size(), 2U);
    EXPECT_EQ(p.getLastKeyframeTime(), 1.5);
    EXPECT_EQ(p.getLastKeyframe()->value(), 4);
    EXPECT_EQ(p.getLastKeyframe()->interpolation(), Keyframe::CONSTANT);
    EXPECT_NE(p.getKeyframe(1.5), nullptr);
    // Lookup needs a key at that very time; the nearest one isn't returned.
    EXPECT_EQ(p.getKeyframe(1.4), nullptr);
    EXPECT_EQ(p.keyframes()[1].toString(),
              "Keyframe{_time=1.5,_value=4,_interpolation=0,_tangentIn=-2147483648,_tangentOut=-2147483648}");

    Property& flag = free->addProperty("flag", Property::BOOLEAN);
    // With a key already there, syncAt repeats its value and needs no target. Only a property with
    // no keys has to read one, which is why `orphan` throws.
    flag.addKeyframe(0, true).syncAt(2);
    EXPECT_EQ(flag.getLastKeyframe()->value(), 1);

    Property& orphan = free->addProperty("orphan");
    EXPECT_THROW(orphan.syncAt(1), base::ArgumentError);  // No target to read.
}

// Running an animator fixes the tangents it computed. The middle key keeps 10 on its incoming side
// from the first run and gets 0 on the new outgoing side, so the curve bends there. The same three
// keys prepared in one go would have 0 on both sides.
TEST_F(PropertyTest, TangentsComputedOnceStay)
{
    auto animator = base::make<Animator>();
    Property& p = animator->addProperty("p");
    p.addKeyframe(0, 0).addKeyframe(1, 10);
    animator->play(false);
    frames(1, 1);  // Finished, keys kept.
    p.addKeyframe(2, 0);
    p.preprocess();
    EXPECT_EQ(p.keyframes()[1].tangentIn(), 10);  // Not recomputed with the new neighbour.
    EXPECT_EQ(p.keyframes()[1].tangentOut(), 0);  // New: 0.5 * (0 - 0).
}

}  // namespace
