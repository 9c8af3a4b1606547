// Preloaded into the program, it widens the moment in which the software rasteriser's threads
// signal a fence: each of their broadcasts on a condition variable sleeps first, under the lock
// it signals with. A condition variable destroyed while such a broadcast is on it is reported on
// standard error ("slow-signals: destroyed under a broadcast"), with the destroyer's stack and the
// stack that made it. Built and used by tools/stress-backs.sh (SLOW_SIGNALS).
//   SLOW_SIGNALS_US    microseconds each broadcast sleeps (300)
//   SLOW_SIGNALS_WAIT  set: the destroyer waits for the broadcast to end, so that the run goes on
//                      and every one is counted; unset, the memory is freed under the signaller
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { Slots = 64, Kept = 1 << 14, Depth = 28 };

typedef int (*Call)(pthread_cond_t *);
typedef int (*Init)(pthread_cond_t *, const pthread_condattr_t *);

static _Atomic(pthread_cond_t *) inside[Slots];
static atomic_int slotsTaken;
static atomic_int reports;
static __thread int slot = -2;  // -2 not looked at yet, -1 not a rasteriser thread

// Where each condition variable was last made: a scene's fence is made at the scene's first draw.
struct Made {
    _Atomic(pthread_cond_t *) cond;
    int depth;
    void *frames[Depth];
};
static struct Made made[Kept];

static void *next(const char *name)
{
    return dlsym(RTLD_NEXT, name);
}

static struct Made *madeOf(pthread_cond_t *cond)
{
    return &made[((unsigned long)cond >> 4) % Kept];
}

int pthread_cond_init(pthread_cond_t *cond, const pthread_condattr_t *attr)
{
    static Init init;
    if (!init)
        init = (Init)next("pthread_cond_init");
    struct Made *m = madeOf(cond);
    atomic_store(&m->cond, (pthread_cond_t *)0);
    m->depth = backtrace(m->frames, Depth);
    atomic_store(&m->cond, cond);
    return init(cond, attr);
}

int pthread_cond_broadcast(pthread_cond_t *cond)
{
    static Call broadcast;
    if (!broadcast)
        broadcast = (Call)next("pthread_cond_broadcast");
    if (slot == -2) {
        char name[16] = "";
        pthread_getname_np(pthread_self(), name, sizeof name);
        slot = strncmp(name, "llvmpipe-", 9) == 0 ? atomic_fetch_add(&slotsTaken, 1) : -1;
        if (slot >= Slots)
            slot = -1;
    }
    if (slot < 0)
        return broadcast(cond);
    atomic_store(&inside[slot], cond);
    const char *us = getenv("SLOW_SIGNALS_US");
    const long sleep = us ? atol(us) : 300;
    const struct timespec t = {sleep / 1000000, (sleep % 1000000) * 1000};
    nanosleep(&t, 0);
    const int result = broadcast(cond);
    atomic_store(&inside[slot], (pthread_cond_t *)0);
    return result;
}

int pthread_cond_destroy(pthread_cond_t *cond)
{
    static Call destroy;
    if (!destroy)
        destroy = (Call)next("pthread_cond_destroy");
    for (int i = 0; i < Slots; ++i) {
        if (atomic_load(&inside[i]) != cond)
            continue;
        char line[160];
        const int n = snprintf(line, sizeof line, "slow-signals: destroyed under a broadcast of rasteriser %d (%d)\n", i,
                               atomic_fetch_add(&reports, 1) + 1);
        write(2, line, (size_t)n);
        void *frames[Depth];
        backtrace_symbols_fd(frames, backtrace(frames, Depth), 2);
        struct Made *m = madeOf(cond);
        if (atomic_load(&m->cond) == cond) {
            write(2, "slow-signals: made at\n", 22);
            backtrace_symbols_fd(m->frames, m->depth, 2);
        }
        if (getenv("SLOW_SIGNALS_WAIT"))
            while (atomic_load(&inside[i]) == cond)
                sched_yield();
    }
    return destroy(cond);
}
