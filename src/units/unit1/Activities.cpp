#include "units/unit1/Unit.h"
#include "units/unit1/activity/Activity.h"
#include "units/unit1/game/Game.h"
#include "units/unit1/storymaker/StoryMaker.h"
#include "units/unit1/wordmachine/WordMachine.h"

namespace units::unit1 {

using shared::menu::make;

// The buttons and their lines come from the menu's scene file; a button without a maker here is
// not built yet: it is dimmed and takes no touches.
constinit const Unit::Activities Unit::kActivities{
    .activity = &make<activity::Activity>,
    .game = &make<game::Game>,
    .wordmachine = &make<wordmachine::WordMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
};

}  // namespace units::unit1
