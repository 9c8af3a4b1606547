#pragma once

#include "base/Ref.h"

namespace base {
class Object;
}
namespace velbric::core {
class Node;
}

namespace units::shared::menu {

/// The word machine button's squeeze on the menu's main side: three squeezes 2 s after it starts,
/// then again every 30 s until it stops, which leaves the button at scale 1. Owned by the menu,
/// which is also the owner of its repeat; without a machine button it does nothing.
class MachineFlash {
public:
    explicit MachineFlash(const base::Object& owner) : _owner(owner) {}

    void setButton(base::Ref<velbric::core::Node> button) { _button = std::move(button); }
    void play();
    void stop();

private:
    const base::Object& _owner;
    base::Ref<velbric::core::Node> _button;
};

}  // namespace units::shared::menu
