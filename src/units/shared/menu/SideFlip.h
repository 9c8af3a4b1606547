#pragma once

#include <cstdint>
#include <functional>

#include "base/Ref.h"

namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core

namespace units::shared::menu {

class Menu;

/// The 2 s turn between the menu's two sides: out to the grown-ups' side (the return button
/// hides, the machine's squeeze stops, the intro film loops its options part) and back to the
/// main side (the intro replays once after a change of language). The menu takes no touch while
/// it turns. Owned by the menu, which hands it its two sides when it builds its screen.
class SideFlip {
public:
    /// Whether the menu's sides stand still or turn.
    enum class Side : std::uint8_t { Main, TurningOut, Grownups, TurningBack };

    /// `replayIntro` covers the menu in white and plays the intro again.
    SideFlip(Menu& menu, std::function<void()> replayIntro);

    void setSides(base::Ref<velbric::core::Node> main, base::Ref<velbric::core::NodeGroup> options);
    [[nodiscard]] Side side() const noexcept { return _side; }

    void out();
    void back();

private:
    Menu& _menu;
    std::function<void()> _replayIntro;
    base::Ref<velbric::core::Node> _main;
    base::Ref<velbric::core::NodeGroup> _options;
    Side _side = Side::Main;
};

}  // namespace units::shared::menu
