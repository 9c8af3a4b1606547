#include "support/Allocations.h"

#include <time.h>

#include <algorithm>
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

void* allocate(std::size_t size) noexcept
{
    ++gAllocations;
    if (gSlowMs > 0) {
        work(gSlowMs);
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* allocate(std::size_t size, std::align_val_t alignment) noexcept
{
    ++gAllocations;
    if (gSlowMs > 0) {
        work(gSlowMs);
    }
    const auto align = static_cast<std::size_t>(alignment);
    return std::aligned_alloc(align, std::max<std::size_t>(1, (size + align - 1) / align) * align);
}

template <class... Alignment>
void* allocateOrThrow(std::size_t size, Alignment... alignment)
{
    if (void* p = allocate(size, alignment...)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

// Every form is replaced, so that a library's nothrow or aligned allocation, freed through a plain
// delete, meets the allocator it came from (the address checker's own forms otherwise).
// The replaced pairs match; GCC cannot see that across the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, alignment);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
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
