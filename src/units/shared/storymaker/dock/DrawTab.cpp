/*
 * Keeps nodes, resting heights, tags and colour names in arrays that share the numeric value of
 * Paint as index. setData fills in the nodes and heights, and touches are then resolved to an
 * index and passed to choose.
 */
#include "units/shared/storymaker/dock/DrawTab.h"

#include <string>

#include "units/shared/storymaker/dock/Sounds.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/filters/GlowFilter.h"

namespace units::shared::storymaker::dock {

void DrawTab::setData(Editor& editor, data::StoryMakerExtendedData& data)
{
    Tab::setData(editor, data);
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        _choices.at(i) = getNodeByTag(kTags.at(i));
        if (_choices.at(i)) {
            _restY.at(i) = _choices.at(i)->y();
        }
    }
    setTouchInternalListener(true);
    // Must follow the loop, because choose places each node from its recorded resting height.
    choose(Paint::Black, false);
}

void DrawTab::choose(Paint paint, bool speak)
{
    _paint = paint;
    const auto chosen = static_cast<std::size_t>(paint);
    for (std::size_t i = 0; i < _choices.size(); ++i) {
        if (_choices.at(i)) {
            // Measured from rest, not from the current position, so choosing again never climbs: a
            // rest of 100 gives 92 each time.
            _choices.at(i)->setY(_restY.at(i) - (i == chosen ? kRaise : 0));
            _choices.at(i)->setFilter(
                i == chosen ? velbric::filters::FilterFactory::createGlowFilter(kGlowColour, 1, kGlowBlur, kGlowBlur, 1)
                            : nullptr);
        }
    }
    if (!speak) {
        return;
    }
    velbric::core::SceneData& scene = sceneDataOf(data());
    playSound(scene, "sfx_pencil_button", "sfx_common_pencil_button");
    // The eraser is index 8, past the eight names, so it only clicks.
    if (chosen < kColourNames.size()) {
        const std::string name(kColourNames.at(chosen));
        playSound(scene, "mvo_sm_color_" + name, "mvo_color_" + name, true);
    }
}

void DrawTab::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (!touch.isBegan()) {
        return;
    }
    // The touch may land on a child of a pencil, so the search climbs until it meets a choice or
    // this tab.
    for (velbric::core::Node* node = touch.node(); node != nullptr && node != this; node = node->parent()) {
        for (std::size_t i = 0; i < _choices.size(); ++i) {
            if (_choices.at(i) && node == _choices.at(i).get()) {
                choose(static_cast<Paint>(i), true);
                return;
            }
        }
    }
}

}  // namespace units::shared::storymaker::dock
