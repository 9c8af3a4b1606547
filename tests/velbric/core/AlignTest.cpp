/*
 * Runs the align validators over a table of values with the exact error text each should give,
 * then checks the side tests, a combined constant and the offsets, where align values are sums of
 * bits.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Error.h"
#include "velbric/core/Align.h"

namespace {

using velbric::core::Align;

TEST(Align, Checks)
{
    struct Case {
        // A pointer, so that one loop can run all three validators.
        void (*check)(std::int32_t, bool);
        std::int32_t value;
        bool flag;
        const char* error;  // None when the value passes.
    };
    // The values 0, 18 and 34 appear with the flag both off and on: refused without it, accepted
    // with it.
    const Case cases[] = {
        {Align::check, 0, false, "Invalid align: 0"},
        {Align::check, 0, true, nullptr},
        {Align::check, 3, false, "Invalid align: 3"},
        {Align::check, 49, false, "Invalid align: 49"},
        {Align::check, 25, false, nullptr},
        {Align::check, 68, false, nullptr},
        {Align::checkH, 18, false, "Invalid horizontal align: 18"},
        {Align::checkH, 18, true, nullptr},
        {Align::checkH, 49, true, nullptr},
        {Align::checkH, 4, false, nullptr},
        {Align::checkV, 2, false, "Invalid vertical align: 2"},
        {Align::checkV, 34, true, nullptr},
        {Align::checkV, 34, false, "Invalid vertical align: 34"},
    };
    for (const Case& c : cases) {
        // Both outcomes are checked: a value that passes must have no error listed, and one that
        // throws must have a text before the two are compared.
        try {
            c.check(c.value, c.flag);
            EXPECT_EQ(c.error, nullptr) << c.value;
        } catch (const base::ArgumentError& e) {
            ASSERT_NE(c.error, nullptr) << c.value << ": " << e.what();
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(Align, BitTestsAndOffsets)
{
    // 5 is 4 + 1 and has both side bits set, so both tests are true; each looks only at its own
    // bit.
    EXPECT_TRUE(Align::isRight(5));
    EXPECT_TRUE(Align::isLeft(5));
    EXPECT_FALSE(Align::isHCenter(5));
    EXPECT_EQ(Align::TOP_LEFT, 17);
    // Half of 11, with the fraction dropped.
    EXPECT_EQ(Align::offsetX(Align::HCENTER | Align::TOP, 11), 5);
    EXPECT_EQ(Align::offsetX(Align::RIGHT | Align::TOP, 11), 11);
    EXPECT_EQ(Align::offsetY(Align::BOTTOM | Align::LEFT, 7), 7);
    EXPECT_EQ(Align::offsetY(Align::TOP_LEFT, 7), 0);
}

}  // namespace
