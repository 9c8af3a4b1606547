/*
 * Pins down clamping, wrapping, random draws, shuffling and picking in MathUtil. Where exact
 * results matter, a Script replaces the shared random source, so each expected number can be
 * worked out by hand. The statistical test uses the default source, and the fixture puts that back
 * after each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/Device.h"
#include "velbric/math/MathUtil.h"

namespace {

using velbric::math::MathUtil;

// A source that hands out the given reals in turn.
class Script : public platform::Random {
public:
    explicit Script(std::vector<double> values) : _values(std::move(values)) {}
    // Starts over when the list runs out. The list must not be empty, since the index is taken
    // modulo its size.
    double uniform() override { return _values[_next++ % _values.size()]; }

private:
    std::vector<double> _values;
    std::size_t _next = 0;
};

class MathUtilTest : public ::testing::Test {
protected:
    // The source is kept as a pointer to a Script local to a test, so it must not stay set for
    // later tests.
    void TearDown() override { MathUtil::setSource(nullptr); }
};

TEST_F(MathUtilTest, ClampAndWrap)
{
    struct Case {
        double (*op)(double, double, double) noexcept;
        double v, min, max, expected;
    };
    // The upper end of wrap is exclusive: 360 becomes 0. Values several turns away work too: -725
    // + 3 * 360 = 355.
    const Case cases[] = {
        {MathUtil::clamp, 5, 0, 1, 1},          {MathUtil::clamp, -1, 0, 1, 0},     {MathUtil::clamp, 0.5, 0, 1, 0.5},
        {MathUtil::wrap, 370, 0, 360, 10},      {MathUtil::wrap, -10, 0, 360, 350}, {MathUtil::wrap, 360, 0, 360, 0},
        {MathUtil::wrap, 725, 0, 360, 5},       {MathUtil::wrap, 0, 0, 360, 0},     {MathUtil::wrap, -725, 0, 360, 355},
        {MathUtil::wrap, 359.5, 0, 360, 359.5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.op(c.v, c.min, c.max), c.expected) << c.v;
    }
    EXPECT_TRUE(std::isnan(MathUtil::clamp(NAN, 0, 1)));
}

TEST_F(MathUtilTest, RandomRangesFromTheSource)
{
    Script source({0, 0.34, 0.67, 0.999999});
    MathUtil::setSource(&source);
    std::vector<int> drawn;
    drawn.reserve(4);
    for (int i = 0; i < 4; ++i) {
        drawn.push_back(MathUtil::random(1, 3));
    }
    // Each real is scaled by the 3 possible values: 0.34 * 3 = 1.02 gives 1 + 1 = 2, and 0.67 * 3
    // = 2.01 gives 3.
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(MathUtil::random(5, 5), 5);
    EXPECT_LT(MathUtil::randomNumber(2, 4), 4);  // Even for the largest real below 1.
    Script top({0.999999999});
    MathUtil::setSource(&top);
    // The range holds 4294967296 values, too many for a 32-bit count. 0.999999999 of that is
    // 4294967291.7; cut to 4294967291 and added to -2147483648 it gives 2147483643.
    EXPECT_EQ(MathUtil::random(-2147483647 - 1, 2147483647), 2147483643);
}

TEST_F(MathUtilTest, ShuffleKeepsTheElements)
{
    Script source({0.5, 0, 0.9});
    MathUtil::setSource(&source);
    const std::array<int, 4> list{1, 2, 3, 4};
    // Matches taking elements out of a shrinking list: 0.5 * 4 picks index 2, the 3; 0 picks the
    // 1; 0.9 * 2 picks index 1 of {2, 4}, the 4; the 2 is left.
    EXPECT_EQ(MathUtil::randomizeArray(list), (std::vector<int>{3, 1, 4, 2}));
    EXPECT_TRUE(MathUtil::randomizeArray(std::vector<int>{}).empty());
}

TEST_F(MathUtilTest, PicksAvoidTheLastOne)
{
    const std::vector<int> four{4, 5, 6, 7};
    std::map<int, int> indexes;
    std::map<int, int> values;
    for (int i = 0; i < 4000; ++i) {
        ++indexes[MathUtil::randomVectorIndex(four, 2)];
        ++values[*MathUtil::randomVectorValue(four, std::optional<int>(5))];
    }
    EXPECT_EQ(indexes.count(2), 0U);
    // A draw that hits the avoided index moves on to the next, so 3 gets its own quarter of the
    // 4000 and that of 2. The margin is over six standard deviations, about 32 each.
    EXPECT_NEAR(indexes[3], 2000, 200);
    EXPECT_NEAR(indexes[0], 1000, 150);
    EXPECT_EQ(values.count(5), 0U);
    EXPECT_NEAR(values[6], 2000, 200);
    // With a single element there is nothing else to pick, so the avoided index is returned all
    // the same.
    EXPECT_EQ(MathUtil::randomVectorIndex(std::vector<int>{9}, 0), 0);
    EXPECT_EQ(MathUtil::randomVectorIndex(std::vector<int>{}), -1);
    EXPECT_FALSE(MathUtil::randomVectorValue(std::vector<int>{}).has_value());
    // A negative value to avoid avoids nothing.
    Script low({0.3});
    MathUtil::setSource(&low);
    // 0.3 * 2 = 0.6 picks index 0, and the -1 there is returned unchanged.
    EXPECT_EQ(MathUtil::randomVectorValue(std::vector<int>{-1, 2}, std::optional<int>(-1)), -1);
}

}  // namespace
