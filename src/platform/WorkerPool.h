#pragma once

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace platform {

/// A few threads for work that touches nothing of the engine, such as reading and decoding a
/// picture file, so that it runs beside the frame loop and beside each other. `run` hands back a
/// future: the loop's thread takes the result (or the exception) when it needs it, and may
/// simply drop a future it no longer wants. Jobs start in the order given. The program has one
/// pool, `shared()`, made on first use and joined at exit.
class WorkerPool {
public:
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// The program's pool: one thread fewer than the cores, four at the most.
    static WorkerPool& shared();

    template <class Work>
    auto run(Work work) -> std::future<std::invoke_result_t<Work>>
    {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
        auto result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }

    [[nodiscard]] std::size_t threads() const { return _threads.size(); }

private:
    void post(std::function<void()> job);
    void serve();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<std::function<void()>> _queue;  // Taken from the front.
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace platform
