#pragma once

#include <cstdint>

namespace base {

class WeakAnchor;

/// The root of every engine object: reference-counted, disposable, and freed only between frames.
///
/// An object is owned by the `Ref`s that point at it. When the last one goes, the object is not
/// destroyed at once but handed to the `ReleasePool`, which frees it after the frame. So a callback
/// may drop the last reference to its own object (a button that removes itself) and still return.
/// `dispose()` releases resources early and may be called any number of times; memory stays valid
/// until the object is unreferenced and the pool drains.
class Object {
public:
    Object() noexcept;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain() const noexcept { ++_refs; }
    void release() const noexcept;
    [[nodiscard]] int refCount() const noexcept { return _refs; }

    /// Releases the object's resources once; later calls do nothing.
    void dispose();
    [[nodiscard]] bool disposed() const noexcept { return _disposed; }

    /// Objects alive now, in this thread: constructed and not yet freed.
    [[nodiscard]] static std::int64_t liveCount() noexcept;

protected:
    /// What `dispose()` does, called at most once. Subclasses call their base's version.
    virtual void onDispose() {}

private:
    friend class WeakAnchor;
    friend class ReleasePool;

    mutable int _refs = 0;
    mutable WeakAnchor* _anchor = nullptr;
    mutable bool _pooled = false;
    bool _disposed = false;
};

/// The shared record through which `Weak` pointers learn that their object was freed.
class WeakAnchor {
public:
    static WeakAnchor* of(const Object& object);
    void retain() noexcept { ++_weakRefs; }
    void release() noexcept;
    [[nodiscard]] Object* object() const noexcept { return _object; }

private:
    friend class Object;
    explicit WeakAnchor(Object* object) noexcept : _object(object) {}
    Object* _object;
    int _weakRefs = 1;  // The object's own hold, dropped when it is freed.
};

/// Frees unreferenced objects after the frame. Application code has one thread, and so has the pool.
class ReleasePool {
public:
    /// Frees every object whose last reference went since the previous drain, including those that
    /// freeing others releases in turn. Returns how many were freed.
    static std::size_t drain();
    /// Objects waiting to be freed.
    [[nodiscard]] static std::size_t pending() noexcept;

private:
    friend class Object;
    static void defer(const Object* object);
};

}  // namespace base
