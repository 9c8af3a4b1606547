/*
 * Shows toys on request and plays a toy's action once per tap. The touchable flag carries the
 * state: showObjects sets it along with the idle loop, an accepted tap clears it and starts the
 * action, and the sequence's finish event sets it again. That is why playing() can read a visible
 * but untouchable toy as busy.
 */
#include "units/unit14/activity/ObjectBig.h"

#include <algorithm>

#include "units/unit14/activity/Levels.h"
#include "velbric/assets/Sequence.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit14::activity {

using velbric::ui::SequenceNode;

ObjectBig::ObjectBig(base::Ref<activitydata_layouts::reference_S_big_objects> toys, Levels& levels)
    : _toys(std::move(toys)), _levels(levels)
{
    for (std::int32_t i = 0; i < _toys->nodeCount(); ++i) {
        auto& toy = _toys->getNodeAt(i);
        // Hiding matters as much as refusing taps here: playing() takes a visible toy that refuses
        // them for one in action.
        toy.setVisible(false);
        toy.setTouchable(false);
    }
}

const ObjectBig::Toy* ObjectBig::find(std::string_view tag)
{
    const auto* found = std::ranges::find(kToys, tag, &Toy::tag);
    return found != kToys.end() ? found : nullptr;
}

SequenceNode* ObjectBig::toy(std::string_view tag) const
{
    if (find(tag) == nullptr) {
        return nullptr;
    }
    return dynamic_cast<SequenceNode*>(_toys->getNodeByTag(tag).get());
}

bool ObjectBig::playing(std::string_view tag) const
{
    const auto* row = find(tag);
    const auto* node = toy(tag);
    return row != nullptr && node != nullptr && node->visible() && !node->touchable();
}

void ObjectBig::showObjects(std::string_view tag, float x, float y)
{
    const auto* row = find(tag);
    auto* node = toy(tag);
    if (row == nullptr || node == nullptr) {
        return;
    }
    node->setPosition(x, y);
    node->setVisible(true);
    node->setTouchable(true);
    node->setState(row->idle, -1);
}

bool ObjectBig::touch(velbric::core::Node& node, bool began)
{
    auto* shown = dynamic_cast<SequenceNode*>(&node);
    if (shown == nullptr || shown->parent() != _toys.get()) {
        return false;
    }
    const auto* row = find(shown->tag());
    // A known toy still claims the touch when it is busy or the touch is not a beginning, but
    // nothing is started.
    if (!began || row == nullptr || !shown->visible() || !shown->touchable()) {
        return row != nullptr;
    }
    _levels.resetTimeIdle();
    shown->setTouchable(false);  // One tap plays once: its later phases are no longer heard.
    shown->setSequenceListener(this);
    shown->setState(row->tap, 1);
    _levels.soundObjects(row->tag);
    return true;
}

void ObjectBig::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH) {
        return;
    }
    // The event names a sequence, not a node, so the toy is found by comparing; one hidden since
    // its tap stays untouchable.
    for (const auto& row : kToys) {
        auto* node = toy(row.tag);
        if (node != nullptr && node->sequence() == event.sequence() && node->visible()) {
            node->setTouchable(true);  // It rests on the action's last picture until the next tap.
        }
    }
}

}  // namespace units::unit14::activity
