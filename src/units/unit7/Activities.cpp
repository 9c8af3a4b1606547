#include "units/unit7/Unit.h"
#include "units/unit7/mydaygame/MyDayGame.h"
#include "units/unit7/puzzle/Puzzle.h"
#include "units/unit7/storymaker/StoryMaker.h"
#include "units/unit7/wordmachine/WordMachine.h"

namespace units::unit7 {

using shared::menu::make;

// The buttons and their lines come from the menu's scene file; a button without a maker here is
// not built yet: it is dimmed and takes no touches.
constinit const Unit::Activities Unit::kActivities{
    .activity = &make<puzzle::Puzzle>,
    .game = &make<mydaygame::MyDayGame>,
    .wordmachine = &make<wordmachine::WordMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
};

}  // namespace units::unit7
