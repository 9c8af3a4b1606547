#pragma once

#include "base/Ref.h"
#include "units/unit10/game/Rows.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit10::game {

/// A platform with the box of its kind, which the crane takes from it. Owned by its level.
class Plataform {
public:
    Plataform(const base::Ref<velbric::core::NodeGroup>& node, Kind kind);

    /// The crane has lifted the box.
    void hideBox();
    /// The box is back on the shelf.
    void resetBox();
    /// The glow of the last help step, on or off.
    void selecBox();
    void resetAllBox();
    void setTouchable(bool touchable);

    [[nodiscard]] Kind getTypePlataform() const { return _kind; }
    /// Where the crane takes the box, in the game's space.
    [[nodiscard]] double boxX() const;
    [[nodiscard]] double boxY() const;
    [[nodiscard]] bool glowing() const { return _glow->visible(); }
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& node() const { return _node; }
    [[nodiscard]] const base::Ref<velbric::ui::Button>& tap() const { return _tap; }

private:
    base::Ref<velbric::core::NodeGroup> _node;
    base::Ref<velbric::ui::AnimationNode> _box;
    base::Ref<velbric::ui::AnimationNode> _glow;
    base::Ref<velbric::ui::Button> _tap;
    Kind _kind;
};

}  // namespace units::unit10::game
