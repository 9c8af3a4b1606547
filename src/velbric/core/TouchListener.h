#pragma once

#include <cstddef>

#include "base/Ref.h"

namespace velbric::core {

class TouchEvent;

/// Receives the touches of a node (Part of the touch dispatch; see TouchEvent).
class TouchListener {
public:
    virtual ~TouchListener() = default;
    virtual void onTouchEvent(TouchEvent& event) = 0;
};

/// A listener held without owning it: empty once the object behind it is freed. Listeners are
/// engine objects (scenes, nodes) that also implement a listener interface.
template <class Interface>
class ListenerRef {
public:
    ListenerRef() = default;
    ListenerRef(std::nullptr_t) {}
    template <class L>
    requires std::derived_from<L, base::Object> && std::derived_from<L, Interface> ListenerRef(L* listener)
        : _owner(static_cast<const base::Object*>(listener)), _listener(listener)
    {
    }

    [[nodiscard]] Interface* get() const { return _owner.peek() != nullptr ? _listener : nullptr; }
    [[nodiscard]] const base::Object* object() const { return _owner.peek(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset()
    {
        _owner.reset();
        _listener = nullptr;
    }

private:
    base::Weak<const base::Object> _owner;
    Interface* _listener = nullptr;
};

}  // namespace velbric::core
