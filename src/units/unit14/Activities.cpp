#include "units/unit14/Unit.h"
#include "units/unit14/activity/Activity.h"
#include "units/unit14/mathmachine/MathMachine.h"
#include "units/unit14/storymaker/StoryMaker.h"

namespace units::unit14 {

using shared::menu::make;

// The buttons and their lines come from the menu's scene file; a button without a maker here is
// not built yet: it is dimmed and takes no touches.
// activity (game::Game): not built yet
constinit const Unit::Activities Unit::kActivities{
    .game = &make<activity::Activity>,
    .mathmachine = &make<mathmachine::MathMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
};

}  // namespace units::unit14
