#include "units/unit2/Unit.h"
#include "units/unit2/storymaker/StoryMaker.h"
#include "units/unit2/weatherexplorer/WeatherExplorer.h"
#include "units/unit2/weathersequence/WeatherSequence.h"
#include "units/unit2/wordmachine/WordMachine.h"

namespace units::unit2 {

using shared::menu::make;

// The buttons and their lines come from the menu's scene file; a button without a maker here is
// not built yet: it is dimmed and takes no touches.
constinit const Unit::Activities Unit::kActivities{
    .activity = &make<weatherexplorer::WeatherExplorer>,
    .game = &make<weathersequence::WeatherSequence>,
    .wordmachine = &make<wordmachine::WordMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
};

}  // namespace units::unit2
