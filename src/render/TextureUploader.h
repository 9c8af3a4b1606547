#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Device.h"

namespace render {

/// Runs texture uploads on a worker thread of its own, in a GL context that shares textures with
/// the painter's. On software GL an upload is the driver copying the pixels, on the thread that
/// asks: a film's new picture cost the application's thread about half a millisecond. Each task is
/// finished by the driver (`glFinish`) before it counts as done, so the painter's context may draw
/// what it wrote from then on (once it binds the texture again). Owned by the painter whose
/// context it shares with (`Painter::uploader`); it runs what was sent before it goes.
class TextureUploader {
public:
    /// One upload: its work runs on the worker, with the worker's context current.
    class Task {
    public:
        explicit Task(std::function<void()> work) : _work(std::move(work)) {}
        [[nodiscard]] bool done() const noexcept { return _done.load(std::memory_order_acquire); }

    private:
        friend class TextureUploader;
        std::function<void()> _work;  // Touched by the worker only, once sent.
        std::atomic<bool> _done = false;
    };

    /// Starts the worker and makes `context` current on it; `ok()` tells whether it could.
    explicit TextureUploader(std::unique_ptr<platform::SharedContext> context);
    ~TextureUploader();
    TextureUploader(const TextureUploader&) = delete;
    TextureUploader& operator=(const TextureUploader&) = delete;

    [[nodiscard]] bool ok() const noexcept { return _ok; }
    /// Queues `work`; tasks run in the order sent.
    std::shared_ptr<Task> send(std::function<void()> work);
    /// Waits until `task`, sent here, is done.
    void wait(const Task& task);
    /// The tasks done so far.
    [[nodiscard]] std::uint64_t ran() const
    {
        const std::lock_guard lock(_lock);
        return _ran;
    }

private:
    void run();

    std::unique_ptr<platform::SharedContext> _context;
    bool _ok = false;
    mutable std::mutex _lock;
    std::condition_variable _wake;
    std::condition_variable _finished;
    std::deque<std::shared_ptr<Task>> _queue;  // Under `_lock`.
    bool _started = false;                     // Under `_lock`: the worker tried its context.
    bool _quit = false;                        // Under `_lock`.
    std::uint64_t _ran = 0;                    // Under `_lock`.
    std::thread _worker;
};

}  // namespace render
