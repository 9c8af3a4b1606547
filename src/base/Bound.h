#pragma once

#include <functional>
#include <utility>

#include "base/Ref.h"

namespace base {

/// A deferred callback that belongs to an owner: it runs only while the owner is alive and not
/// disposed, and is dropped with it. Timers, scripts, tweens and platform replies all hold theirs
/// this way, so a callback can never reach a scene that has gone.
template <class Signature>
class Bound;

template <class R, class... Args>
class Bound<R(Args...)> {
public:
    Bound() = default;
    template <class F>
    Bound(const Object* owner, F&& fn) : _owner(owner), _fn(std::forward<F>(fn)), _owned(owner != nullptr)
    {
    }

    /// True while calling would run the function.
    [[nodiscard]] bool live() const noexcept
    {
        if (!_fn) {
            return false;
        }
        if (!_owned) {
            return true;
        }
        const Object* owner = _owner.peek();
        return owner != nullptr && !owner->disposed();
    }

    /// Runs the function if the owner still stands; returns whether it ran.
    bool operator()(Args... args) const
    {
        if (!live()) {
            return false;
        }
        // Keep the owner alive for the whole call, even if the call drops its last reference.
        Ref<const Object> hold(_owned ? _owner.peek() : nullptr);
        if constexpr (std::is_void_v<R>) {
            _fn(std::forward<Args>(args)...);
        } else {
            (void)_fn(std::forward<Args>(args)...);
        }
        return true;
    }

    void reset() noexcept
    {
        _fn = nullptr;
        _owner.reset();
        _owned = false;
    }
    [[nodiscard]] const Object* owner() const noexcept { return _owner.peek(); }

private:
    Weak<const Object> _owner;
    std::function<R(Args...)> _fn;
    bool _owned = false;  // An unowned callback lives as long as its holder.
};

/// An owner-bound action with no arguments.
using Task = Bound<void()>;

}  // namespace base
