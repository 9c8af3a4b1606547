#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "base/Error.h"
#include "base/Object.h"

namespace base {

[[noreturn]] void throwEmptyRef(const char* kind);

/// An owning pointer to an `Object`. Following an empty one throws `NullReference`.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    /// Adopts an object that is already alive; an object may make a `Ref` to itself.
    explicit Ref(T* object) noexcept : _p(object) { retainP(); }
    Ref(const Ref& other) noexcept : _p(other._p) { retainP(); }
    Ref(Ref&& other) noexcept : _p(std::exchange(other._p, nullptr)) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
    noexcept : _p(other.get()) { retainP(); }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(Ref<U>&& other)
    noexcept : _p(other.detach()) {}
    ~Ref() { releaseP(); }

    Ref& operator=(const Ref& other) noexcept  // NOLINT(bugprone-unhandled-self-assignment): copy and swap
    {
        Ref(other).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        Ref(std::move(other)).swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept
    {
        reset();
        return *this;
    }

    [[nodiscard]] T* get() const noexcept { return _p; }
    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }
    explicit operator bool() const noexcept { return _p != nullptr; }

    void reset() noexcept { Ref().swap(*this); }
    void swap(Ref& other) noexcept { std::swap(_p, other._p); }
    /// Gives up ownership without releasing; for conversions.
    T* detach() noexcept { return std::exchange(_p, nullptr); }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a._p == b._p; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a._p == nullptr; }

private:
    T* checked() const
    {
        if (_p == nullptr) {
            throwEmptyRef("Ref");
        }
        return _p;
    }
    void retainP() const noexcept
    {
        if (_p != nullptr) {
            static_cast<const Object*>(_p)->retain();
        }
    }
    void releaseP() const noexcept
    {
        if (_p != nullptr) {
            static_cast<const Object*>(_p)->release();
        }
    }

    T* _p = nullptr;
};

/// Makes a new object owned by the returned `Ref`.
template <class T, class... Args>
Ref<T> make(Args&&... args)
{
    return Ref<T>(new T(std::forward<Args>(args)...));
}

/// A `Ref` to an object known to be alive, such as `this`.
template <class T>
Ref<T> ref(T* object) noexcept
{
    return Ref<T>(object);
}

template <class T, class U>
Ref<T> cast(const Ref<U>& from) noexcept
{
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

/// A non-owning pointer that becomes empty when its object is freed.
/// Parents, listeners and the targets of animators and tweens are held this way.
template <class T>
class Weak {
public:
    Weak() noexcept = default;
    Weak(std::nullptr_t) noexcept {}
    Weak(const T* object) : _anchor(object ? WeakAnchor::of(*object) : nullptr), _p(const_cast<T*>(object))
    {
        if (_anchor != nullptr) {
            _anchor->retain();
        }
    }
    template <class U>
    requires std::convertible_to<U*, T*> Weak(const Ref<U>& object) : Weak(static_cast<T*>(object.get())) {}
    Weak(const Weak& other) noexcept : _anchor(other._anchor), _p(other._p)
    {
        if (_anchor != nullptr) {
            _anchor->retain();
        }
    }
    template <class U>
    requires std::convertible_to<U*, T*> Weak(const Weak<U>& other)
    noexcept : Weak(static_cast<T*>(other.peek())) {}
    Weak(Weak&& other) noexcept : _anchor(std::exchange(other._anchor, nullptr)), _p(std::exchange(other._p, nullptr))
    {
    }
    ~Weak()
    {
        if (_anchor != nullptr) {
            _anchor->release();
        }
    }
    Weak& operator=(Weak other) noexcept
    {
        std::swap(_anchor, other._anchor);
        std::swap(_p, other._p);
        return *this;
    }

    /// True while the object has not been freed (it may be disposed).
    [[nodiscard]] bool alive() const noexcept { return _anchor != nullptr && _anchor->object() != nullptr; }
    /// The object, or none once it is freed.
    [[nodiscard]] T* peek() const noexcept { return alive() ? _p : nullptr; }
    [[nodiscard]] Ref<T> lock() const noexcept { return Ref<T>(peek()); }
    T* operator->() const
    {
        T* p = peek();
        if (p == nullptr) {
            throwEmptyRef("Weak");
        }
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return alive(); }
    void reset() noexcept { *this = Weak(); }

    friend bool operator==(const Weak& a, const Weak& b) noexcept { return a.peek() == b.peek(); }
    friend bool operator==(const Weak& a, const T* b) noexcept { return a.peek() == b; }

private:
    WeakAnchor* _anchor = nullptr;
    T* _p = nullptr;
};

}  // namespace base

template <class T>
struct std::hash<base::Ref<T>> {
    std::size_t operator()(const base::Ref<T>& r) const noexcept { return std::hash<T*>()(r.get()); }
};
