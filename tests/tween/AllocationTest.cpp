// A steady frame of tweens allocates nothing: this program counts every allocation.
#include <gtest/gtest.h>

#include "support/Allocations.h"
#include "support/Testing.h"
#include "tween/Juggler.h"
#include "tween/Number.h"
#include "tween/Position.h"

namespace {

class AllocationTest : public testing_support::EngineTest {};

TEST_F(AllocationTest, SteadyFramesAllocateNothing)
{
    tween::Juggler juggler;
    auto owner = base::make<base::Object>();
    auto number = base::make<tween::Number>();
    auto point = base::make<tween::Position>();
    int updates = 0;
    juggler.to(number, 1, {.value = 1}).repeat(-1).yoyo().onUpdate(owner.get(), [&] { ++updates; });
    juggler.to(point, 2).path({.points = {{10, 10}, {20, 0}, {30, 10}}, .kind = tween::PathKind::Soft}).repeat(-1);
    juggler.delayedCall(100, owner.get(), [] {});
    juggler.advance(1.0 / 60);  // Starts them: measuring a path may allocate once.

    long before = testing_support::allocations();
    for (int i = 0; i < 600; ++i) {
        juggler.advance(1.0 / 60);
    }
    EXPECT_EQ(testing_support::allocations(), before);
    EXPECT_EQ(updates, 601);

    // Ended tweens give their records back: a new one of the same size reuses one.
    juggler.killAll();
    juggler.to(number, 1, {.value = 0});
    before = testing_support::allocations();
    juggler.killAll();
    juggler.to(number, 1, {.value = 1});
    juggler.advance(0.5);
    EXPECT_EQ(testing_support::allocations(), before);
}

}  // namespace
