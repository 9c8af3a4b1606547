#include "units/unit12/Unit.h"
#include "units/unit12/game/Game.h"
#include "units/unit12/mathmachine/MathMachine.h"
#include "units/unit12/rides/Activity.h"
#include "units/unit12/storymaker/StoryMaker.h"

namespace units::unit12 {

using shared::menu::make;

// The buttons and their lines come from the menu's scene file; a button without a maker here is
// not built yet: it is dimmed and takes no touches.
constinit const Unit::Activities Unit::kActivities{
    .activity = &make<rides::Activity>,
    .game = &make<game::Game>,
    .mathmachine = &make<mathmachine::MathMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
};

}  // namespace units::unit12
