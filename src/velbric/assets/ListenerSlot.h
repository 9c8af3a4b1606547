#pragma once

#include "base/Ref.h"

namespace velbric::assets {

/// One listener and the object that keeps it alive: the listener is reached only while that
/// object stands. Held by the assets and nodes that send their events to one listener.
template <class Listener>
class ListenerSlot {
public:
    [[nodiscard]] Listener* get() const noexcept { return _owner.alive() ? _listener : nullptr; }
    [[nodiscard]] base::Object* owner() const noexcept { return _owner.peek(); }
    void set(const base::Object* owner, Listener* listener)
    {
        _owner = owner;
        _listener = listener;
    }
    void clear() { set(nullptr, nullptr); }

private:
    base::Weak<base::Object> _owner;
    Listener* _listener = nullptr;
};

}  // namespace velbric::assets
