/*
 * Runs one slide of a button dock from start to end. The first arrival on stage records the dock's
 * place and size and hides it; toggle needs those numbers to lay its keys. The animator then
 * reports to onAnimatorEvent, which moves the clip at each progress step and settles the state at
 * the finish. The explorer hears of the change last.
 */
#include "units/unit2/weatherexplorer/Dock.h"

#include <array>
#include <cmath>
#include <typeinfo>

#include "base/Error.h"
#include "units/unit2/weatherexplorer/DockMotion.h"
#include "units/unit2/weatherexplorer/WeatherExplorer.h"
#include "units/unit2/weatherexplorer/WeatherExplorerData.h"
#include "velbric/animator/AnimatorEvent.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/animator/Property.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/NodeClipping.h"

namespace units::unit2::weatherexplorer {

using velbric::animator::AnimatorEvent;
using velbric::animator::Keyframe;
using velbric::core::NodeGroup;
using velbric::ui::Button;

void Dock::onAddedToStage()
{
    if (_placed) {
        return;  // Its place is where it stood when it first came on stage.
    }
    _placed = true;
    _showed = false;
    setVisible(false);
    _originX = x();
    _originY = y();
    // Design units: the parent's space, never the screen's pixels.
    const auto bounds = parent() ? getBounds(parent()) : getBounds();
    _width = bounds.width;
    _height = bounds.height;
    _horizontal = DockMotion::horizontal(_width, _height);
}

bool Dock::sliding() const
{
    return hasAnimator() && const_cast<Dock*>(this)->animator().playing();
}

void Dock::toggle(WeatherExplorerData& data)
{
    if (sliding()) {
        return;
    }
    auto& motion = animator();
    motion.stop(true);
    // The direction comes from `_showed`, which changes only when a slide finishes; that is why a
    // call during a slide is turned away above.
    const bool in = !_showed;
    auto& axis = _horizontal ? motion.x() : motion.y();
    const float origin = _horizontal ? _originX : _originY;
    for (const auto& key : DockMotion::slide(in, origin, _horizontal ? _width : _height)) {
        if (key.flat) {
            axis.addKeyframe(key.at, key.value, Keyframe::SMOOTH, 0, 0);
        } else {
            axis.addKeyframe(key.at, key.value, Keyframe::SMOOTH);
        }
    }
    if (_horizontal) {
        (in ? data.audio_lit04_wexpl_buttons_5_weathermenuin() : data.audio_lit04_wexpl_buttons_7_weathermenuout())
            ->play();
    } else {
        (in ? data.audio_lit04_wexpl_buttons_2_seasonsmenuin() : data.audio_lit04_wexpl_buttons_4_seasonsmenuout())
            ->play();
    }
    motion.setListener(this);
    motion.setListenerProgress(true);
    motion.play();
    // No taps while the buttons move; the finish turns touch on again.
    setTouchable(false);
    setVisible(true);
    clip();
}

void Dock::clip()
{
    // The position is read afresh at each step, so the clip's edge stays still on the stage while
    // the dock moves behind it.
    const auto box =
        DockMotion::clip(_horizontal, _horizontal ? _originX : _originY, _width, _height, _horizontal ? x() : y());
    clipping().setTo(box.x, box.y, box.width, box.height);
}

void Dock::onAnimatorEvent(const AnimatorEvent& event)
{
    if (event.type() == AnimatorEvent::PROGRESS) {
        clip();
        return;
    }
    if (event.type() != AnimatorEvent::FINISH) {
        return;
    }
    _showed = !_showed;
    setTouchable(true);
    setVisible(_showed);
    // No clipping once it stands at its place: the whole dock shows.
    clipping().setTo(0, 0, _width + DockMotion::kClipMargin, _height + DockMotion::kClipMargin);
    // Told only after state, touch and clip are settled, because the explorer reads showed() and
    // may start a slide of the other dock from inside this call.
    if (auto* explorer = _weatherExplorer.peek()) {
        explorer->onDockChanged(*this);
    }
}

std::vector<base::Ref<Button>> Dock::buttonsOf(NodeGroup& group)
{
    std::vector<base::Ref<Button>> out;
    for (int i = group.nodeCount() - 1; i >= 0; --i) {
        auto& node = group.getNodeAt(i);
        // An exact type match, so a node of a class derived from Button is left out.
        if (typeid(node) == typeid(Button)) {
            out.emplace_back(&static_cast<Button&>(node));
        }
    }
    return out;
}

void Dock::setWeatherExplorer(WeatherExplorer* explorer)
{
    _weatherExplorer = explorer;
}

}  // namespace units::unit2::weatherexplorer
