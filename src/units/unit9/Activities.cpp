#include "units/unit9/Unit.h"
#include "units/unit9/activity/Activity.h"
#include "units/unit9/augmentedreality/AugmentedReality.h"
#include "units/unit9/game/Game.h"
#include "units/unit9/journal/Journal.h"
#include "units/unit9/mathmachine/MathMachine.h"
#include "units/unit9/storymaker/StoryMaker.h"

namespace units::unit9 {

using shared::menu::make;

// The buttons and their lines come from the menu's scene file; a button without a maker here is
// not built yet: it is dimmed and takes no touches.
constinit const Unit::Activities Unit::kActivities{
    .activity = &make<activity::Activity>,
    .game = &make<game::Game>,
    .mathmachine = &make<mathmachine::MathMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
    .extra = &make<journal::Journal>,
    .ar = &make<augmentedreality::AugmentedReality>,
};

}  // namespace units::unit9
