#pragma once

#include "base/Object.h"
#include "base/Ref.h"
#include "velbric/assets/ListenerSlot.h"
#include "velbric/core/Node.h"
#include "velbric/core/SceneData.h"
#include "velbric/io/DataInput.h"

namespace velbric::ui {

/// What the nodes that scene files and code create to show a played asset (a frame animation, a
/// sequence) have in common: the listener set on the node, which goes to the asset it holds; the
/// asset's play state; a copy that holds a copy of the asset; disposal with the asset it holds;
/// and reading the asset as an int16 index into the scene file's table of its kind.
///
/// `Derived` is the node class, built on `Base` (the image node of its asset), and gives the base
/// what differs by kind as private statics, with this class as friend:
///   `held(const Derived&)`: the held asset; `adopt(Derived&, Ref<Asset>)`: holds an asset as read
///   or copied; `copyOf(const Asset&)`: a copy with its own play state; `fromTable(SceneData&,
///   int)`: the scene file's own object at an index.
template <class Derived, class Base, class Asset, class Listener>
class PlayerNode : public Base {
public:
    /// The asset's values; without one: false, false, 0.
    [[nodiscard]] bool playing() const noexcept { return asset() != nullptr && asset()->playing(); }
    [[nodiscard]] bool paused() const noexcept { return asset() != nullptr && asset()->paused(); }
    [[nodiscard]] double time() const noexcept { return asset() != nullptr ? asset()->time() : 0; }
    /// Pauses or resumes the asset; nothing without one.
    void pause(bool pause)
    {
        if (const auto held = Derived::held(self())) {
            held->pause(pause);
        }
    }

protected:
    using Base::Base;

    [[nodiscard]] Listener* nodeListener() const noexcept { return _listener.get(); }
    /// The node's listener, also given to the held asset.
    void bindListener(const base::Object* owner, Listener* listener)
    {
        _listener.set(owner, listener);
        if (Asset* held = asset()) {
            held->bindListener(owner, listener);
        }
    }
    /// Gives `next` the node's listener when the node has one and `next` has none; true if so.
    bool passListener(Asset& next) const
    {
        if (_listener.get() == nullptr || next.listener() != nullptr) {
            return false;
        }
        next.bindListener(_listener.owner(), _listener.get());
        return true;
    }

    void duplicateProperties(core::Node& copy) const override
    {
        Base::duplicateProperties(copy);
        auto& other = static_cast<Derived&>(copy);
        if (const auto& held = Derived::held(self())) {
            Derived::adopt(other, Derived::copyOf(*held));
            other.repaint();
        }
    }

    void onDispose() override
    {
        if (const auto held = Derived::held(self())) {
            held->dispose();
        }
        _listener.clear();
        Base::onDispose();
    }

    /// int16 index into the scene file's table; the table's own object, none outside it.
    void read(core::SceneData& data, io::DataInput& bytes) override
    {
        Base::read(data, bytes);
        const int index = bytes.readInt16();
        Derived::adopt(self(), Derived::fromTable(data, index));
    }

private:
    [[nodiscard]] const Derived& self() const { return static_cast<const Derived&>(*this); }
    [[nodiscard]] Derived& self() { return static_cast<Derived&>(*this); }
    [[nodiscard]] Asset* asset() const noexcept { return Derived::held(self()).get(); }

    assets::ListenerSlot<Listener> _listener;
};

}  // namespace velbric::ui
