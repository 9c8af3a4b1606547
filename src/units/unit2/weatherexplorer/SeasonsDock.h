/*
 * Keeps the season buttons in one list, last child first, which the explorer uses by index to
 * blink them in turn or to tap one for the child.
 */
#pragma once

#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/unit2/weatherexplorer/Dock.h"
#include "velbric/ui/Button.h"

namespace units::unit2::weatherexplorer {

/// The dock of the four season buttons.
class SeasonsDock : public Dock {
    VELBRIC_NODE(SeasonsDock, "units.unit2.weatherexplorer::SeasonsDock")
public:
    [[nodiscard]] const std::vector<base::Ref<velbric::ui::Button>>& buttons() const { return _buttons; }

protected:
    void onAddedToStage() override;

private:
    std::vector<base::Ref<velbric::ui::Button>> _buttons;
};

}  // namespace units::unit2::weatherexplorer
