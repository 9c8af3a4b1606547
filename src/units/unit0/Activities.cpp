#include "units/unit0/Unit.h"
#include "units/unit0/exploration/Exploration.h"
#include "units/unit0/game/Game.h"
#include "units/unit0/storymaker/StoryMaker.h"
#include "units/unit0/wordmachine/WordMachine.h"

namespace units::unit0 {

using shared::menu::make;

// The buttons and their lines come from the menu's scene file; a button without a maker here is
// not built yet: it is dimmed and takes no touches.
constinit const Unit::Activities Unit::kActivities{
    .activity = &make<exploration::Exploration>,
    .game = &make<game::Game>,
    .wordmachine = &make<wordmachine::WordMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
};

}  // namespace units::unit0
