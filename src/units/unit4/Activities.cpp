#include "units/unit4/Unit.h"
#include "units/unit4/feelingsgame/Game.h"
#include "units/unit4/journal/Journal.h"
#include "units/unit4/storymaker/StoryMaker.h"
#include "units/unit4/wordmachine/WordMachine.h"

namespace units::unit4 {

using shared::menu::make;

// The buttons and their lines come from the menu's scene file; a button without a maker here is
// not built yet: it is dimmed and takes no touches.
constinit const Unit::Activities Unit::kActivities{
    .activity = &make<journal::Journal>,
    .game = &make<feelingsgame::Game>,
    .wordmachine = &make<wordmachine::WordMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
};

}  // namespace units::unit4
