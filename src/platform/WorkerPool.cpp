/*
 * Runs jobs on a fixed set of threads that share one queue: post adds at the back and wakes one
 * thread, and serve takes from the front until the destructor sets _stopping. The mutex guards
 * both the queue and that flag.
 */
#include "platform/WorkerPool.h"

#include <algorithm>

namespace platform {

WorkerPool::WorkerPool(unsigned threads)
{
    threads = std::max(threads, 1U);
    _threads.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) {
        _threads.emplace_back([this] { serve(); });
    }
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();  // Their futures report a broken promise; nobody waits for them at exit.
    }
    _wake.notify_all();
    for (auto& thread : _threads) {
        thread.join();
    }
}

WorkerPool& WorkerPool::shared()
{
    // Eight cores clamp to 5 and give 4 threads; an unknown count, reported as 0, clamps to 2 and
    // gives 1.
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 2U, 5U) - 1);
    return pool;
}

void WorkerPool::post(std::function<void()> job)
{
    {
        const std::lock_guard lock(_mutex);
        _queue.push_back(std::move(job));
    }
    _wake.notify_one();
}

void WorkerPool::serve()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) {
                return;
            }
            job = std::move(_queue.front());
            _queue.erase(_queue.begin());
        }
        // Runs with the lock released, so that other threads can take jobs meanwhile and a job may
        // itself post.
        job();  // A packaged task: whatever it throws goes to its future.
    }
}

}  // namespace platform
