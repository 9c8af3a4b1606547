#include "kidora/menu/TextSlots.h"

#include "velbric/core/NodeGroup.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace kidora::menu {

base::Ref<render::TextField> TextSlots::fill(velbric::core::NodeGroup& slot, const Box& box, std::string text)
{
    auto field = base::make<render::TextField>(box.width, box.height, std::string(), box.format);
    field->setHtml(box.html);
    field->setText(std::move(text));
    field->setTouchable(false);
    slot.removeNodes(true);
    slot.addNode(base::make<velbric::ui::GpuDisplayObjectNode>(field));
    return field;
}

}  // namespace kidora::menu
