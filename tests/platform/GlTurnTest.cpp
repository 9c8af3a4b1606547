#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/GlTurn.h"

namespace {

using platform::GlTurn;

// Long enough for a thread started before to be waiting for its turn, on a loaded machine too.
constexpr auto kSettle = std::chrono::milliseconds(200);

TEST(GlTurnTest, WithoutTurnsNothingWaits)
{
    ASSERT_FALSE(GlTurn::on());
    std::atomic<int> ran = 0;
    std::thread other([&] {
        const GlTurn::Hold turn;
        ++ran;
    });
    other.join();
    GlTurn::settle();
    const GlTurn::Away away;
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(GlTurn::held());
}

// A settle waits for every task sent until its worker finished it, with turns or without.
TEST(GlTurnTest, ASettleReturnsOnceEveryTaskSentIsFinished)
{
    ASSERT_FALSE(GlTurn::on());
    std::atomic<bool> finished = false;
    GlTurn::sent();
    std::thread worker([&] {
        std::this_thread::sleep_for(kSettle);
        finished = true;
        GlTurn::finished();
    });
    GlTurn::settle();
    EXPECT_TRUE(finished);
    worker.join();
}

// The application's thread holds the turn from the first `begin`; the workers asking for it
// have it, one at a time in the order they asked, when that thread settles or waits away from
// it, and it has it back after them.
TEST(GlTurnTest, WorkersHaveTheTurnOneAtATimeInTheirOrderWhenTheHolderSettles)
{
    GlTurn::begin();
    ASSERT_TRUE(GlTurn::held());
    std::atomic<int> inside = 0;
    std::atomic<int> most = 0;
    std::vector<int> order;  // Written in turns only.
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i) {
        GlTurn::sent();
        workers.emplace_back([&, i] {
            {
                const GlTurn::Hold turn;
                most = std::max(most.load(), ++inside);
                order.push_back(i);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                --inside;
            }
            GlTurn::finished();
        });
        std::this_thread::sleep_for(kSettle);  // Each asks after the one before.
    }
    EXPECT_TRUE(order.empty()) << "a worker had the turn while the application's thread held it";
    GlTurn::settle();
    EXPECT_EQ(order, (std::vector{0, 1, 2})) << "all that was sent is done before the holder has it back";
    EXPECT_TRUE(GlTurn::held());
    EXPECT_EQ(most, 1);

    // Away: a worker that asks meanwhile has it, and the holder takes it back after.
    std::atomic<bool> drew = false;
    std::thread late([&] {
        const GlTurn::Hold turn;
        drew = true;
    });
    std::this_thread::sleep_for(kSettle);
    EXPECT_FALSE(drew);
    {
        const GlTurn::Away away;
        EXPECT_FALSE(GlTurn::held());
        late.join();
    }
    EXPECT_TRUE(drew);
    EXPECT_TRUE(GlTurn::held());
    for (std::thread& worker : workers) {
        worker.join();
    }

    // The turns are the members': a second one begun and ended leaves them on.
    GlTurn::begin();
    GlTurn::end();
    EXPECT_TRUE(GlTurn::on());
    EXPECT_TRUE(GlTurn::held());

    // Ended with the last, whoever waits goes on.
    std::thread waiting([] { const GlTurn::Hold turn; });
    std::this_thread::sleep_for(kSettle);
    GlTurn::end();
    waiting.join();
    EXPECT_FALSE(GlTurn::on());
    EXPECT_FALSE(GlTurn::held());
    GlTurn::end();  // One too many changes nothing.
    GlTurn::begin();
    EXPECT_TRUE(GlTurn::on());
    GlTurn::end();
    EXPECT_FALSE(GlTurn::on());
}

}  // namespace
