/*
 * Wraps two pthread calls and hands each on to the next definition in the process. A slowed
 * broadcast publishes its condition variable in its thread's entry of a shared array, which
 * destroy scans. The class holds no state of its own: instances share these globals, so they must
 * not overlap.
 */
#include "SlowSignals.h"

#include <dlfcn.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <cstring>
#include <thread>

namespace {

using Call = int (*)(pthread_cond_t*);

Call next(const char* name)
{
    // RTLD_NEXT skips this program's own definition; calling by name would recurse.
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

constexpr int kSlots = 64;
std::atomic<long> gSleep{0};  // Microseconds; 0 while none lives.
std::atomic<int> gDestroyed{0};
std::atomic<int> gSlowed{0};
std::atomic<int> gSlotsTaken{0};
std::array<std::atomic<pthread_cond_t*>, kSlots> gInside{};
thread_local int tSlot = -2;  // -2 not looked at yet, -1 not a rasteriser thread.

int slot()
{
    if (tSlot == -2) {
        std::array<char, 16> name{};
        pthread_getname_np(pthread_self(), name.data(), name.size());
        // A thread keeps its slot for good. The 65th match draws 64, becomes -1 below and
        // broadcasts unslowed.
        tSlot = std::strncmp(name.data(), "llvmpipe-", 9) == 0 ? gSlotsTaken.fetch_add(1) : -1;
        if (tSlot >= kSlots) {
            tSlot = -1;
        }
    }
    return tSlot;
}

}  // namespace

#if !defined(__SANITIZE_THREAD__)  // The thread checker has these calls of its own.

extern "C" int pthread_cond_broadcast(pthread_cond_t* cond)
{
    static const Call broadcast = next("pthread_cond_broadcast");
    const long sleep = gSleep.load();
    const int at = sleep > 0 ? slot() : -1;
    if (at < 0) {
        return broadcast(cond);
    }
    gInside[static_cast<std::size_t>(at)].store(cond);
    gSlowed.fetch_add(1);
    std::this_thread::sleep_for(std::chrono::microseconds(sleep));
    const int result = broadcast(cond);
    // Cleared only after the real broadcast returns, as this releases a waiting destroyer.
    gInside[static_cast<std::size_t>(at)].store(nullptr);
    return result;
}

extern "C" int pthread_cond_destroy(pthread_cond_t* cond)
{
    static const Call destroy = next("pthread_cond_destroy");
    for (auto& inside : gInside) {
        if (inside.load() == cond) {
            // Counts once per slot, so two threads broadcasting on `cond` add 2.
            gDestroyed.fetch_add(1);
            while (inside.load() == cond) {
                std::this_thread::yield();
            }
        }
    }
    return destroy(cond);
}

#endif

namespace render_test {

SlowSignals::SlowSignals(std::chrono::microseconds sleep)
{
    gDestroyed = 0;
    gSlowed = 0;
    // Set last, so the resets cannot wipe counts from broadcasts this sleep slows.
    gSleep = static_cast<long>(sleep.count());
}

SlowSignals::~SlowSignals()
{
    gSleep = 0;
}

int SlowSignals::destroyedInBroadcasts() const
{
    return gDestroyed.load();
}

int SlowSignals::slowed() const
{
    return gSlowed.load();
}

}  // namespace render_test
