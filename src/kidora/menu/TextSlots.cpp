/*
 * Puts a text into a layout slot: it builds the field, shrinks its font while the text overflows,
 * then empties the slot and hosts the field there in a new node.
 */
#include "kidora/menu/TextSlots.h"

#include "velbric/core/NodeGroup.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace kidora::menu {

base::Ref<render::TextField> TextSlots::fill(velbric::core::NodeGroup& slot, const Box& box, std::string text)
{
    auto field = base::make<render::TextField>(box.width, box.height, std::string(), box.format);
    field->setHtml(box.html);
    field->setText(std::move(text));
    if (box.fitWidth > 0) {
        constexpr float kStep = 0.5F;
        constexpr float kSmallest = 0.6F;  // Of the size asked for: smaller is not read at a glance.
        render::TextFormat format = box.format;
        // With a size of 30 the limit is 18, so 18.5 still drops to 18 and then the loop stops,
        // even if the text overflows.
        for (render::Rect bounds = field->textBounds(); (bounds.width > box.fitWidth || bounds.height > box.height) &&
                                                        format.size - kStep >= box.format.size * kSmallest;
             bounds = field->textBounds()) {
            format.size -= kStep;
            field->setFormat(format);
        }
    }
    field->setTouchable(false);
    slot.removeNodes(true);
    slot.addNode(base::make<velbric::ui::GpuDisplayObjectNode>(field));
    return field;
}

}  // namespace kidora::menu
