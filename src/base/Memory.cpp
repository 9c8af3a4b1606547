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
    // One heap for every thread. A thread that allocates gets a heap of its own by default, and
    // the small blocks that the workers, the decoders and the driver's threads keep in theirs
    // hold whole pages that nothing gives back: run after run of screens, each such heap grew by
    // megabytes. Our threads allocate little in their steady work, so sharing costs nothing seen.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void returnFreedMemory() noexcept
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace base
