#pragma once

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace velbric::ui {
class AnimationNode;
class Button;
}  // namespace velbric::ui

namespace units::shared::storymaker {

/// A framed picture with a tappable button over it, as the scene files place them: the six
/// starters of make-a-story and the six story slots of a gallery page. Children, by position:
/// 0 the frame (left alone), 1 the picture layer that the owning scene fills (made untouchable),
/// 2 the "tapped" overlay (shown while the button is held down), 3 the button. The children are
/// looked up every time the group goes on stage, so copies need nothing else. Owned by its group;
/// each unit names its own subclass, which its scene file stores.
class LayeredButton : public velbric::core::NodeGroup {
    VELBRIC_NODE(LayeredButton, "units.shared.storymaker::LayeredButton")
public:
    LayeredButton();
    ~LayeredButton() override;

    /// The button (child 3), none until the group has been on stage once.
    [[nodiscard]] velbric::ui::Button* button() const { return _button.peek(); }
    /// The picture layer (child 1), none until the group has been on stage once.
    [[nodiscard]] velbric::core::NodeGroup* visual() const { return _visual.peek(); }

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void onAddedToStage() override;

private:
    base::Weak<velbric::ui::Button> _button;
    base::Weak<velbric::core::NodeGroup> _visual;
    base::Weak<velbric::ui::AnimationNode> _tapped;
};

}  // namespace units::shared::storymaker
