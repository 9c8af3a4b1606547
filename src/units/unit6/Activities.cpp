#include "units/unit6/Unit.h"
#include "units/unit6/activity/Activity.h"
#include "units/unit6/game/Game.h"
#include "units/unit6/journal/Journal.h"
#include "units/unit6/storymaker/StoryMaker.h"
#include "units/unit6/wordmachine/WordMachine.h"

namespace units::unit6 {

using shared::menu::make;

// The buttons and their lines come from the menu's scene file; a button without a maker here is
// not built yet: it is dimmed and takes no touches.
constinit const Unit::Activities Unit::kActivities{
    .activity = &make<activity::Activity>,
    .game = &make<game::Game>,
    .wordmachine = &make<wordmachine::WordMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
    .song = &make<journal::Journal>,
};

}  // namespace units::unit6
