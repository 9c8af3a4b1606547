#include "support/Allocations.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "base/ThreadClock.h"

namespace {
long gAllocations = 0;
thread_local double gSlowMs = 0;

// Counts an allocation and, while a `SlowAllocations` stands, spends its time of the thread's
// own CPU, which passes on the wall clock too.
void count() noexcept
{
    ++gAllocations;
    if (gSlowMs > 0) {
        const double until = base::threadCpuMs() + gSlowMs;
        while (base::threadCpuMs() < until) {
        }
    }
}

void* allocate(std::size_t size) noexcept
{
    count();
    return std::malloc(size == 0 ? 1 : size);
}

void* allocate(std::size_t size, std::align_val_t alignment) noexcept
{
    count();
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
