#include "support/Allocations.h"

#include <cstdlib>
#include <new>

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

namespace testing_support {

long allocations() noexcept
{
    return gAllocations;
}

}  // namespace testing_support
