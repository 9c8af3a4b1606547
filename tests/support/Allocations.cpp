#include "support/Allocations.h"

#include <time.h>

#include <cstdlib>
#include <new>

namespace {
long gAllocations = 0;
thread_local double gSlowMs = 0;

double threadCpuMs() noexcept
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Spends `ms` of the thread's own CPU time, which passes on the wall clock too.
void work(double ms) noexcept
{
    const double until = threadCpuMs() + ms;
    while (threadCpuMs() < until) {
    }
}
}  // namespace

// The replaced pair matches; GCC cannot see that across the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (gSlowMs > 0) {
        work(gSlowMs);
    }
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

namespace testing_support {

long allocations() noexcept
{
    return gAllocations;
}

SlowAllocations::SlowAllocations(double ms) noexcept : _before(gSlowMs)
{
    gSlowMs = ms;
}

SlowAllocations::~SlowAllocations()
{
    gSlowMs = _before;
}

}  // namespace testing_support
