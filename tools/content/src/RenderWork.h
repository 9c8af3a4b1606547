#pragma once

// The build's rendering work on a fixed number of workers: a scene's pictures, fonts, sounds and
// films run side by side on slots of the gate, and a key that two scenes share is made once.
// Owned by the compiler for one build; every scene builder works through it.

#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>

#include "Cache.h"
#include "WorkGate.h"

namespace content {

class RenderWork {
public:
    RenderWork(const Cache& cache, unsigned jobs);

    unsigned jobs() const { return _jobs; }
    WorkGate& gate() { return _gate; }

    /// Runs `fn(i)` for i in [0, count) on the calling thread's slot and on helpers that take free
    /// slots; the error of the first failing item is rethrown.
    void parallel(size_t count, long priority, const std::function<void(size_t)>& fn);
    /// The cached bytes of `key`, made by `make` when the cache lacks them. Scenes build side by
    /// side and share lines, pictures and films: while one renders a key, another that asks for it
    /// waits and reads the result from the cache instead of making it again. Sets `cached` when
    /// this call did not make them.
    Bytes once(const std::string& key, long priority, bool& cached, const std::function<Bytes()>& make);

private:
    const Cache& _cache;
    unsigned _jobs;
    WorkGate _gate;
    std::mutex _rendering;
    std::map<std::string, std::shared_future<void>> _renders;  // keys made or being made by this build
};

}  // namespace content
