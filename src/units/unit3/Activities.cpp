#include "units/unit3/Unit.h"
#include "units/unit3/colorremote/ColorRemote.h"
#include "units/unit3/storymaker/StoryMaker.h"
#include "units/unit3/whacamole/Whacamole.h"
#include "units/unit3/wordmachine/WordMachine.h"

namespace units::unit3 {

using shared::menu::make;

// The buttons and their lines come from the menu's scene file; a button without a maker here is
// not built yet: it is dimmed and takes no touches.
// song (song::Song, built with true): not built yet
constinit const Unit::Activities Unit::kActivities{
    .activity = &make<colorremote::ColorRemote>,
    .game = &make<whacamole::Whacamole>,
    .wordmachine = &make<wordmachine::WordMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
};

}  // namespace units::unit3
