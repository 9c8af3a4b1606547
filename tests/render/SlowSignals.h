#pragma once

#include <chrono>

namespace render_test {

/// While one lives, each broadcast on a condition variable by the software rasteriser's threads
/// (those named "llvmpipe-...") sleeps first, holding the lock the rasteriser signals under, so
/// that a fence is seen signalled long before its last signaller is out of it; and a condition
/// variable destroyed while such a broadcast is on it is counted, its destroyer made to wait
/// until the broadcast ends, so that the test goes on. The test program exports its own
/// `pthread_cond_broadcast` and `pthread_cond_destroy`, which the GL driver calls.
class SlowSignals {
public:
    explicit SlowSignals(std::chrono::microseconds sleep);
    ~SlowSignals();
    SlowSignals(const SlowSignals&) = delete;
    SlowSignals& operator=(const SlowSignals&) = delete;

    /// Condition variables destroyed under a broadcast since it began.
    [[nodiscard]] int destroyedInBroadcasts() const;
    /// Broadcasts slowed since it began.
    [[nodiscard]] int slowed() const;
};

}  // namespace render_test
