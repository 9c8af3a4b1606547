#include "units/unit3/Unit.h"
#include "units/unit3/colorremote/ColorRemote.h"
#include "units/unit3/song/Song.h"
#include "units/unit3/storymaker/StoryMaker.h"
#include "units/unit3/whacamole/Whacamole.h"
#include "units/unit3/wordmachine/WordMachine.h"

namespace units::unit3 {

using shared::menu::make;

namespace {

/// The song's hub, made by the menu: it notes the music setting that its home button restores.
base::Ref<kidora::KidoraScene> makeSong()
{
    return base::make<song::Song>(true);
}

}  // namespace

// The buttons and their lines come from the menu's scene file; a button without a maker here is
// not built yet: it is dimmed and takes no touches.
constinit const Unit::Activities Unit::kActivities{
    .activity = &make<colorremote::ColorRemote>,
    .game = &make<whacamole::Whacamole>,
    .wordmachine = &make<wordmachine::WordMachine>,
    .storymaker = &make<storymaker::StoryMaker>,
    .song = &makeSong,
};

}  // namespace units::unit3
