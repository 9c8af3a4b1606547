/*
 * Reads the calling thread's CPU clock and converts seconds and nanoseconds to milliseconds.
 */
#include "base/ThreadClock.h"

#include <ctime>

namespace base {

double threadCpuMs() noexcept
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace base
