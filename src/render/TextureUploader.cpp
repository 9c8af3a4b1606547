#include "render/TextureUploader.h"

#include <GLES2/gl2.h>

#include "platform/DriverScenes.h"
#include "platform/GlTurn.h"

namespace render {

TextureUploader::TextureUploader(std::unique_ptr<platform::SharedContext> context) : _context(std::move(context))
{
    if (!_context) {
        return;
    }
    _worker = std::thread([this] { run(); });
    const platform::GlTurn::Away away;  // The worker makes its context current in its turn.
    std::unique_lock lock(_lock);
    _finished.wait(lock, [this] { return _started; });
    if (!_ok) {
        lock.unlock();
        _worker.join();
    }
}

TextureUploader::~TextureUploader()
{
    if (_worker.joinable()) {
        {
            const std::lock_guard lock(_lock);
            _quit = true;
        }
        _wake.notify_one();
        const platform::GlTurn::Away away;  // What it was sent is done in its turns.
        _worker.join();
    }
}

std::shared_ptr<TextureUploader::Task> TextureUploader::send(std::function<void()> work)
{
    auto task = std::make_shared<Task>(std::move(work));
    if (_ok) {
        platform::GlTurn::sent();  // Counted until done, however soon the worker runs it.
    }
    {
        const std::lock_guard lock(_lock);
        _queue.push_back(task);
    }
    _wake.notify_one();
    return task;
}

void TextureUploader::wait(const Task& task)
{
    if (task.done()) {
        return;
    }
    const platform::GlTurn::Away away;  // The worker needs the turn for it.
    std::unique_lock lock(_lock);
    _finished.wait(lock, [&task] { return task.done(); });
}

void TextureUploader::run()
{
    bool current = false;
    {
        const platform::GlTurn::Hold turn;
        current = _context->makeCurrent();
        if (current) {
            platform::DriverScenes::follow();
        }
    }
    {
        const std::lock_guard lock(_lock);
        _ok = current;
        _started = true;
    }
    _finished.notify_all();
    if (!current) {
        return;
    }
    std::unique_lock lock(_lock);
    for (;;) {
        _wake.wait(lock, [this] { return _quit || !_queue.empty(); });
        if (_queue.empty()) {
            break;  // Quitting, with everything sent done.
        }
        std::shared_ptr<Task> task = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        {
            const platform::GlTurn::Hold turn;
            std::function<void()> work = std::move(task->_work);
            work();
            // Bound here, a texture that the painter's context deletes later would keep its
            // storage in the software driver.
            glBindTexture(GL_TEXTURE_2D, 0);
            glFinish();
            platform::DriverScenes::hold();
        }  // What the work held goes before it counts as done.
        lock.lock();
        ++_ran;
        task->_done.store(true, std::memory_order_release);
        _finished.notify_all();
        platform::GlTurn::finished();
    }
    lock.unlock();
    const platform::GlTurn::Hold turn;
    platform::DriverScenes::stop();
    _context->release();
}

}  // namespace render
