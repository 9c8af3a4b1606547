#include "RenderWork.h"

#include <atomic>
#include <exception>
#include <thread>

namespace content {

RenderWork::RenderWork(const Cache& cache, unsigned jobs) : _cache(cache), _jobs(jobs), _gate(jobs) {}

void RenderWork::parallel(size_t count, long priority, const std::function<void(size_t)>& fn)
{
    // Every item runs; the error reported is that of the first failing item, whatever the
    // threads' timing, so that a bad source gives the same message on every build.
    std::atomic<size_t> next{0};
    std::exception_ptr error;
    size_t errorIndex = count;
    std::mutex mutex;
    auto item = [&](size_t i) {
        try {
            fn(i);
        } catch (...) {
            std::lock_guard lock(mutex);
            if (i < errorIndex) {
                error = std::current_exception(), errorIndex = i;
            }
        }
    };
    // A helper takes a slot for each item, so that more urgent work of other scenes gets in between.
    auto helper = [&] {
        while (next < count) {
            WorkGate::Slot slot(_gate, priority);
            if (size_t i = next++; i < count) {
                item(i);
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < std::min<size_t>(_jobs, count); ++t) {
        threads.emplace_back(helper);
    }
    for (size_t i; (i = next++) < count;) {
        item(i);
    }
    if (!threads.empty()) {
        WorkGate::Yield waiting(_gate, priority);
        for (auto& t : threads) {
            t.join();
        }
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

Bytes RenderWork::once(const std::string& key, long priority, bool& cached, const std::function<Bytes()>& make)
{
    std::promise<void> done;
    std::shared_future<void> pending;
    {
        std::lock_guard lock(_rendering);
        auto [at, first] = _renders.try_emplace(key);
        if (first) {
            at->second = done.get_future().share();
        } else {
            pending = at->second;
        }
    }
    auto cachedOrMade = [&] {
        if (auto hit = _cache.get(key)) {
            cached = true;
            return *hit;
        }
        auto bytes = make();
        _cache.put(key, bytes);
        return bytes;
    };
    if (pending.valid()) {
        {
            WorkGate::Yield waiting(_gate, priority);
            pending.wait();
        }
        // Had the other render failed, this one makes its own, and reports its own entry's error.
        return cachedOrMade();
    }
    struct Done {
        std::promise<void>& promise;
        ~Done() { promise.set_value(); }
    } signal{done};
    return cachedOrMade();
}

}  // namespace content
