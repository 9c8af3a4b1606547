#include "units/unit12/Unit.h"
#include "units/unit12/mathmachine/MathMachine.h"
#include "units/unit12/storymaker/StoryMaker.h"

namespace units::unit12 {

using shared::menu::make;

// The buttons and their lines come from the menu's scene file; a button without a maker here is
// not built yet: it is dimmed and takes no touches.
// activity (rides::Activity): the ride hub, its treat stand and the number coaster are built;
// dimmed until the water slide it also opens is built
// game (game::Game): built, with the cannon and the coaster in its row; the slide is not in it yet
// (`game::kBoardRow`)
constinit const Unit::Activities Unit::kActivities{
    .mathmachine = &make<mathmachine::MathMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
};

}  // namespace units::unit12
