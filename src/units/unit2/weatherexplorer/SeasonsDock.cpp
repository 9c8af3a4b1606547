/*
 * Collects the season buttons on the dock's first arrival on stage and keeps that list afterwards.
 */
#include "units/unit2/weatherexplorer/SeasonsDock.h"

namespace units::unit2::weatherexplorer {

void SeasonsDock::onAddedToStage()
{
    const bool first = _buttons.empty();
    Dock::onAddedToStage();
    if (first) {
        _buttons = buttonsOf(*this);
    }
}

}  // namespace units::unit2::weatherexplorer
