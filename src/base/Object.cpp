#include "base/Object.h"

#include <vector>

namespace base {
namespace {

std::int64_t gLive = 0;

// Never destroyed: shared objects held by statics (the white pixel textures) release themselves
// while the program exits, possibly after every other static is gone.
std::vector<const Object*>& pool()
{
    static auto* objects = [] {
        auto* v = new std::vector<const Object*>();
        v->reserve(1024);
        return v;
    }();
    return *objects;
}

}  // namespace

Object::Object() noexcept
{
    ++gLive;
}

Object::~Object()
{
    --gLive;
    if (_anchor != nullptr) {
        _anchor->_object = nullptr;
        _anchor->release();
    }
}

void Object::release() const noexcept
{
    if (--_refs == 0 && !_pooled) {
        ReleasePool::defer(this);
    }
}

void Object::dispose()
{
    if (_disposed) {
        return;
    }
    _disposed = true;
    onDispose();
}

std::int64_t Object::liveCount() noexcept
{
    return gLive;
}

WeakAnchor* WeakAnchor::of(const Object& object)
{
    if (object._anchor == nullptr) {
        object._anchor = new WeakAnchor(const_cast<Object*>(&object));
    }
    return object._anchor;
}

void WeakAnchor::release() noexcept
{
    if (--_weakRefs == 0) {
        delete this;
    }
}

void ReleasePool::defer(const Object* object)
{
    object->_pooled = true;
    pool().push_back(object);
}

std::size_t ReleasePool::drain()
{
    std::size_t freed = 0;
    auto& objects = pool();
    // Freeing may release more objects, which land at the back of the same list.
    while (!objects.empty()) {
        const Object* object = objects.back();
        objects.pop_back();
        object->_pooled = false;
        if (object->_refs == 0) {
            delete object;
            ++freed;
        }
    }
    return freed;
}

std::size_t ReleasePool::pending() noexcept
{
    return pool().size();
}

}  // namespace base
