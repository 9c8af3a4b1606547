/*
 * Turns what a node currently shows into a short text by trying the known node types in turn; the
 * first that fits decides, and other nodes give nothing.
 */
#include "app/drive/NodeState.h"

#include "render/TextField.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/GpuDisplayObjectNode.h"
#include "velbric/ui/Label.h"

namespace app::drive {

std::optional<std::pair<const char*, std::string>> nodeState(const velbric::core::Node& node)
{
    if (const auto* label = dynamic_cast<const velbric::ui::Label*>(&node)) {
        return std::pair{"text", label->text().value_or("")};
    }
    if (const auto* button = dynamic_cast<const velbric::ui::Button*>(&node)) {
        // Disabled wins over pressed, and selection is added to either: a disabled, selected
        // button gives "disabled selected".
        std::string state = !button->enabled() ? "disabled" : button->pressed() ? "pressed" : "normal";
        if (button->selected()) {
            state += " selected";
        }
        return std::pair{"state", state};
    }
    // Without a text field inside, the node falls through to the check below.
    if (const auto* hosted = dynamic_cast<const velbric::ui::GpuDisplayObjectNode*>(&node)) {
        if (const auto* field = dynamic_cast<const render::TextField*>(hosted->displayObject())) {
            return std::pair{"text", field->text()};
        }
    }
    if (const auto* animation = dynamic_cast<const velbric::ui::AnimationNode*>(&node)) {
        // A single frame cannot advance, so such an animation has no state to report.
        if (animation->frameCount() > 1) {
            return std::pair{"state", (animation->playing() ? "playing frame " : "stopped at frame ") +
                                          std::to_string(animation->frameIndex())};
        }
    }
    return std::nullopt;
}

}  // namespace app::drive
