#pragma once

#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/unit2/weatherexplorer/Dock.h"
#include "velbric/ui/Button.h"

namespace units::unit2::weatherexplorer {

/// The dock of the weather buttons: one group per season, of which only the chosen season's
/// shows. A weather button thinner than 60 gets an invisible hit button beside and under it.
class WeatherDock : public Dock {
    VELBRIC_NODE(WeatherDock, "units.unit2.weatherexplorer::WeatherDock")
public:
    /// Shows the group of that season tag and hides the others; an empty tag hides all four.
    void setSeason(std::string_view season);
    /// The buttons of the shown season, in the dock's order; none when no season shows.
    [[nodiscard]] const std::vector<base::Ref<velbric::ui::Button>>* seasonButtons() const;
    /// Every season's buttons, shown or not.
    [[nodiscard]] const std::vector<base::Ref<velbric::ui::Button>>& buttonsOf(std::string_view season) const;

protected:
    void onAddedToStage() override;

private:
    struct Group {
        std::string_view tag;
        base::Ref<velbric::core::NodeGroup> node;
        std::vector<base::Ref<velbric::ui::Button>> buttons;
    };
    void widen(const std::vector<base::Ref<velbric::ui::Button>>& buttons);

    std::vector<Group> _groups;
};

}  // namespace units::unit2::weatherexplorer
