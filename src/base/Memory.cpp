#include "base/Memory.h"

#include <cstdlib>  // Defines __GLIBC__ on the GNU C library.

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace base {

void tuneAllocator() noexcept
{
#if defined(__GLIBC__)
    constexpr int kLargeBlock = 256 * 1024;  // Bytes; a 256 x 256 picture.
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, 4 * kLargeBlock);
#endif
}

void returnFreedMemory() noexcept
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace base
