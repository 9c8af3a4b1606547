/*
 * Checks a bag that deals the numbers from 0 to count - 1 in shuffled order and refills itself
 * once they have all been drawn. Each test gives its bags a random source with a fixed seed,
 * declared first so that it outlives them. The draws are gathered into lists and compared as whole
 * fills or whole sequences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Clocks.h"
#include "units/shared/game/ShuffleBag.h"

namespace {

using units::shared::game::ShuffleBag;

std::vector<int> drawn(ShuffleBag& bag, int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(bag.draw());
    }
    return out;
}

// Sorts its own copy, so the caller's order is kept. {2, 0, 1} with count 3 passes; a repeat, a
// gap or a wrong length fails.
bool eachOnce(std::vector<int> items, int count)
{
    std::ranges::sort(items);
    std::vector<int> all(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        all[static_cast<std::size_t>(i)] = i;
    }
    return items == all;
}

TEST(ShuffleBag, EveryItemComesOnceBeforeAnyComesAgainAndEachFillIsANewOrder)
{
    platform::SeededRandom random(7);
    for (const int count : {1, 2, 5, 12}) {
        ShuffleBag bag(count, &random);
        std::vector<std::vector<int>> fills;
        for (int fill = 0; fill < 6; ++fill) {
            fills.push_back(drawn(bag, count));
            EXPECT_TRUE(eachOnce(fills.back(), count)) << count << " items, fill " << fill;
            EXPECT_EQ(bag.left(), 0U);
        }
        // Two items have only two orders, so six fills could well be alike; five items have 120.
        if (count >= 5) {
            EXPECT_TRUE(std::ranges::any_of(fills, [&](const auto& f) { return f != fills.front(); }))
                << "the bag is shuffled again when it is refilled";
        }
    }
}

TEST(ShuffleBag, OneSeedDrawsOneOrder)
{
    platform::SeededRandom first(42);
    platform::SeededRandom second(42);
    platform::SeededRandom other(43);
    ShuffleBag a(10, &first);
    ShuffleBag b(10, &second);
    ShuffleBag c(10, &other);
    // Thirty draws from ten items span three fills, so the refills must agree too.
    const auto drawnA = drawn(a, 30);
    EXPECT_EQ(drawnA, drawn(b, 30));
    EXPECT_NE(drawnA, drawn(c, 30));
}

TEST(ShuffleBag, AnEmptySetDrawsNothingAndACountChangeDealsAfresh)
{
    platform::SeededRandom random(3);
    ShuffleBag empty(0, &random);
    EXPECT_EQ(empty.draw(), -1);
    EXPECT_EQ(empty.peek(), -1);
    ShuffleBag negative(-4, &random);
    EXPECT_EQ(negative.count(), 0);
    EXPECT_EQ(negative.draw(), -1);

    ShuffleBag bag(4, &random);
    const int next = bag.peek();
    EXPECT_EQ(bag.peek(), next) << "a peek leaves the item in the bag";
    EXPECT_EQ(bag.left(), 4U);
    EXPECT_EQ(bag.draw(), next);
    bag.setCount(4);
    EXPECT_EQ(bag.left(), 3U) << "the same count keeps the order under way";
    // The three items left are dropped, and the new six are dealt only at the next draw.
    bag.setCount(6);
    EXPECT_EQ(bag.left(), 0U);
    EXPECT_TRUE(eachOnce(drawn(bag, 6), 6)) << "a new count deals its own items";
    bag.setCount(0);
    EXPECT_EQ(bag.draw(), -1);
    bag.setCount(2);
    (void)bag.draw();
    bag.reset();
    EXPECT_TRUE(eachOnce(drawn(bag, 2), 2)) << "a reset bag deals a whole order again";
}

}  // namespace
