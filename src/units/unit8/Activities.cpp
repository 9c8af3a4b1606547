#include "units/unit8/Unit.h"
#include "units/unit8/activity/Activity.h"
#include "units/unit8/game/Game.h"
#include "units/unit8/game2/Game_2.h"
#include "units/unit8/mathmachine/MathMachine.h"
#include "units/unit8/storymaker/StoryMaker.h"

namespace units::unit8 {

using shared::menu::make;

// The buttons and their lines come from the menu's scene file; a button without a maker here is
// not built yet: it is dimmed and takes no touches.
constinit const Unit::Activities Unit::kActivities{
    .activity = &make<activity::Activity>,
    .game = &make<game::Game>,
    .mathmachine = &make<mathmachine::MathMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
    .extra = &make<game2::Game_2>,
};

}  // namespace units::unit8
