#pragma once

#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "velbric/animator/AnimatorListener.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"

namespace units::unit2::weatherexplorer {

class WeatherExplorer;
class WeatherExplorerData;

/// One of the explorer's two docks of buttons, a group of its layout: it starts hidden, and
/// `toggle` slides it in or out of its own place with a small overshoot and a sound, clipped so
/// that it seems to come out of the edge of that place. A dock wider than tall slides sideways,
/// any other up and down. At the end of every slide it tells the explorer. Owned by the layout.
class Dock : public velbric::core::NodeGroup, public velbric::animator::AnimatorListener {
    VELBRIC_NODE(Dock, "units.unit2.weatherexplorer::Dock")
public:
    /// Slides in when out, out when in; ignored while a slide runs.
    void toggle(WeatherExplorerData& data);
    /// Whether the dock is in; it changes when a slide ends.
    [[nodiscard]] bool showed() const { return _showed; }
    [[nodiscard]] bool sliding() const;
    [[nodiscard]] bool horizontal() const { return _horizontal; }
    void setWeatherExplorer(WeatherExplorer* explorer);

    void onAnimatorEvent(const velbric::animator::AnimatorEvent& event) override;

protected:
    void onAddedToStage() override;
    /// The direct children of `group` whose class is exactly `Button`, from the last to the first.
    static std::vector<base::Ref<velbric::ui::Button>> buttonsOf(velbric::core::NodeGroup& group);

private:
    void clip();

    base::Weak<WeatherExplorer> _weatherExplorer;
    bool _showed = false;
    bool _placed = false;
    float _originX = 0;
    float _originY = 0;
    float _width = 0;
    float _height = 0;
    bool _horizontal = false;
};

}  // namespace units::unit2::weatherexplorer
