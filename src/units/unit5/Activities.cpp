#include "units/unit5/Unit.h"
#include "units/unit5/activity/Activity.h"
#include "units/unit5/game/Game.h"
#include "units/unit5/storymaker/StoryMaker.h"
#include "units/unit5/wordmachine/WordMachine.h"

namespace units::unit5 {

using shared::menu::make;

// The buttons and their lines come from the menu's scene file.
constinit const Unit::Activities Unit::kActivities{
    .activity = &make<activity::Activity>,
    .game = &make<game::Game>,
    .wordmachine = &make<wordmachine::WordMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
};

}  // namespace units::unit5
