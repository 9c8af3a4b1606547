#pragma once

#include "base/Ref.h"
#include "units/unit10/game/Rows.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit10::game {

/// One slot of a boat's row: the box it was given or was brought, the dotted outline of the box
/// that belongs there (a hint), and a touch area that takes the brought boxes off again. A slot
/// with no kind is not part of the row and hides. Owned by its level.
class Container {
public:
    explicit Container(const base::Ref<velbric::core::NodeGroup>& node);

    /// Sets the slot up for a new row: `kind` given, `None` empty; `inRow` false hides it.
    void propertiesBox(Kind kind, bool inRow);
    /// A brought box lands.
    void showBox(Kind kind);
    /// A brought box is taken off; a given one stays.
    void resetBox();
    void showBoxLine(Kind kind, bool blink);
    void hideBoxLine();

    [[nodiscard]] bool getStatusContainer() const { return _kind != Kind::None; }
    [[nodiscard]] Kind getTypeBox() const { return _kind; }
    [[nodiscard]] bool brought() const { return _brought; }
    [[nodiscard]] bool inRow() const { return _inRow; }
    [[nodiscard]] double getPositionX() const { return _node->x(); }
    [[nodiscard]] double getPositionY() const { return _node->y(); }
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& node() const { return _node; }
    [[nodiscard]] const base::Ref<velbric::ui::Button>& push() const { return _push; }
    [[nodiscard]] const base::Ref<velbric::ui::AnimationNode>& line() const { return _line; }

private:
    base::Ref<velbric::core::NodeGroup> _node;
    base::Ref<velbric::ui::AnimationNode> _box;
    base::Ref<velbric::ui::AnimationNode> _line;
    base::Ref<velbric::ui::Button> _push;
    Kind _kind = Kind::None;
    bool _brought = false;
    bool _inRow = false;
};

}  // namespace units::unit10::game
