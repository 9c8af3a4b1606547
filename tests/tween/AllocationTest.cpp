// A steady frame of tweens allocates nothing: this program counts every allocation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "support/Testing.h"
#include "tween/Juggler.h"
#include "tween/Number.h"
#include "tween/Position.h"

namespace {
long gAllocations = 0;
}  // namespace

// The replaced pair matches; GCC cannot see that across the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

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

    long before = gAllocations;
    for (int i = 0; i < 600; ++i) {
        juggler.advance(1.0 / 60);
    }
    EXPECT_EQ(gAllocations, before);
    EXPECT_EQ(updates, 601);

    // Ended tweens give their records back: a new one of the same size reuses one.
    juggler.killAll();
    juggler.to(number, 1, {.value = 0});
    before = gAllocations;
    juggler.killAll();
    juggler.to(number, 1, {.value = 1});
    juggler.advance(0.5);
    EXPECT_EQ(gAllocations, before);
}

}  // namespace
