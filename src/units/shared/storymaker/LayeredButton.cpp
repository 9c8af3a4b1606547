#include "units/shared/storymaker/LayeredButton.h"

#include "base/Error.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::shared::storymaker {

namespace {

template <class T>
T* childAs(velbric::core::NodeGroup& group, int index, std::string_view what)
{
    auto* node = dynamic_cast<T*>(&group.getNodeAt(index));
    if (node == nullptr) {
        throw base::Error("LayeredButton.onAddedToStage()", "Child of another class", what);
    }
    return node;
}

}  // namespace

LayeredButton::LayeredButton() = default;
LayeredButton::~LayeredButton() = default;

void LayeredButton::onAddedToStage()
{
    NodeGroup::onAddedToStage();
    _button = childAs<velbric::ui::Button>(*this, 3, "button");
    _visual = childAs<velbric::core::NodeGroup>(*this, 1, "visual");
    _visual->setTouchable(false);  // The thumbnail never takes a touch from the button.
    _tapped = childAs<velbric::ui::AnimationNode>(*this, 2, "tapped");
    _tapped->setVisible(false);
    setTouchInternalListener(true);
}

void LayeredButton::onTouchEvent(velbric::core::TouchEvent& /*event*/)
{
    // The button heard this touch first, so its pressed state is already this event's.
    if (velbric::ui::AnimationNode* tapped = _tapped.peek()) {
        const velbric::ui::Button* button = _button.peek();
        tapped->setVisible(button != nullptr && button->pressed());
    }
}

}  // namespace units::shared::storymaker
