#include "render/TextureUploader.h"

#include <GLES2/gl2.h>

namespace render {

TextureUploader::TextureUploader(std::unique_ptr<platform::SharedContext> context) : _context(std::move(context))
{
    if (!_context) {
        return;
    }
    _worker = std::thread([this] { run(); });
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
        _worker.join();
    }
}

std::shared_ptr<TextureUploader::Task> TextureUploader::send(std::function<void()> work)
{
    auto task = std::make_shared<Task>(std::move(work));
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
    std::unique_lock lock(_lock);
    _finished.wait(lock, [&task] { return task.done(); });
}

void TextureUploader::run()
{
    const bool current = _context->makeCurrent();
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
            std::function<void()> work = std::move(task->_work);
            work();
            // Bound here, a texture that the painter's context deletes later would keep its
            // storage in the software driver.
            glBindTexture(GL_TEXTURE_2D, 0);
            glFinish();
        }  // What the work held goes before it counts as done.
        lock.lock();
        task->_done.store(true, std::memory_order_release);
        _finished.notify_all();
    }
    lock.unlock();
    _context->release();
}

}  // namespace render
