// Widens the moment in which the software rasteriser's threads signal a fence: each of their
// broadcasts on a condition variable sleeps first, under the lock it signals with. A condition
// variable destroyed while such a broadcast is on it is counted and reported on standard error
// ("slow-signals: destroyed under a broadcast"), with the destroyer's stack and the stack that
// made it. Preloaded into the driver by tools/stress-backs.sh (SLOW_SIGNALS), it is set going
// by its environment:
//   SLOW_SIGNALS_US    microseconds each broadcast sleeps
//   SLOW_SIGNALS_WAIT  set: the destroyer waits for the broadcast to end, so that the run goes on
//                      and every one is counted; unset, the memory is freed under the signaller
// Set going so, it says at the program's end how many broadcasts it slowed ("slow-signals: slowed
// N broadcasts"), so that a run can tell that it was in force.
// A program that links it instead (the render tests) sets it going itself (slow-signals.h).
#define _GNU_SOURCE
#include "slow-signals.h"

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

static atomic_long sleepUs;  // 0 while not going
static atomic_int waits;
static atomic_int destroyed;
static atomic_int slowed;
static _Atomic(pthread_cond_t *) inside[Slots];
static atomic_int slotsTaken;
static _Thread_local int slot = -2;  // -2 not looked at yet, -1 not a rasteriser thread

// Where each condition variable was last made while going: a scene's fence is made at the
// scene's first draw.
struct Made {
    _Atomic(pthread_cond_t *) cond;
    int depth;
    void *frames[Depth];
};
static struct Made made[Kept];

static int fromTheEnvironment;

__attribute__((constructor)) static void fromEnvironment(void)
{
    const char *us = getenv("SLOW_SIGNALS_US");
    if (us != NULL) {
        fromTheEnvironment = 1;
        slow_signals_start(atol(us), getenv("SLOW_SIGNALS_WAIT") != NULL);
    }
}

__attribute__((destructor)) static void report(void)
{
    if (!fromTheEnvironment)
        return;
    char line[80];
    const int n = snprintf(line, sizeof line, "slow-signals: slowed %d broadcasts\n", atomic_load(&slowed));
    if (write(2, line, (size_t)n) < 0)
        return;
}

void slow_signals_start(long microseconds, int wait)
{
    atomic_store(&destroyed, 0);
    atomic_store(&slowed, 0);
    atomic_store(&waits, wait);
    atomic_store(&sleepUs, microseconds);
}

void slow_signals_stop(void)
{
    atomic_store(&sleepUs, 0);
}

int slow_signals_destroyed(void)
{
    return atomic_load(&destroyed);
}

int slow_signals_slowed(void)
{
    return atomic_load(&slowed);
}

// The next definition of `name` (libc's) into the function pointer at `call`.
static void lookUp(void *call, const char *name)
{
    void *found = dlsym(RTLD_NEXT, name);
    memcpy(call, &found, sizeof found);
}

static struct Made *madeOf(pthread_cond_t *cond)
{
    return &made[((unsigned long)cond >> 4) % Kept];
}

int pthread_cond_init(pthread_cond_t *cond, const pthread_condattr_t *attr)
{
    static Init init;
    if (!init)
        lookUp(&init, "pthread_cond_init");
    if (atomic_load(&sleepUs) > 0) {
        struct Made *m = madeOf(cond);
        atomic_store(&m->cond, (pthread_cond_t *)0);
        m->depth = backtrace(m->frames, Depth);
        atomic_store(&m->cond, cond);
    }
    return init(cond, attr);
}

int pthread_cond_broadcast(pthread_cond_t *cond)
{
    static Call broadcast;
    if (!broadcast)
        lookUp(&broadcast, "pthread_cond_broadcast");
    const long sleep = atomic_load(&sleepUs);
    if (sleep <= 0)
        return broadcast(cond);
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
    atomic_fetch_add(&slowed, 1);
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
        lookUp(&destroy, "pthread_cond_destroy");
    for (int i = 0; i < Slots; ++i) {
        if (atomic_load(&inside[i]) != cond)
            continue;
        char line[160];
        const int n = snprintf(line, sizeof line, "slow-signals: destroyed under a broadcast of rasteriser %d (%d)\n", i,
                               atomic_fetch_add(&destroyed, 1) + 1);
        if (write(2, line, (size_t)n) < 0)
            continue;
        void *frames[Depth];
        backtrace_symbols_fd(frames, backtrace(frames, Depth), 2);
        struct Made *m = madeOf(cond);
        if (atomic_load(&m->cond) == cond) {
            static const char madeAt[] = "slow-signals: made at\n";
            if (write(2, madeAt, sizeof madeAt - 1) >= 0)
                backtrace_symbols_fd(m->frames, m->depth, 2);
        }
        if (atomic_load(&waits))
            while (atomic_load(&inside[i]) == cond)
                sched_yield();
    }
    return destroy(cond);
}
