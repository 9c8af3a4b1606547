/*
 * Swaps the two oven spots of a room by finding them through their section names. Node i belongs
 * to exploration item i, and other spots are left untouched.
 */
#include "units/unit7/mydaygame/scenes/OvenTurns.h"

#include "units/unit7/mydaygame/MyDayScene.h"

namespace units::unit7::mydaygame::scenes {

void OvenTurns::show(MyDayScene& room, bool in)
{
    for (std::size_t i = 0; i < room.explorationNodes().size(); ++i) {
        const std::string& video = room.exploration().items.at(i).video;
        if (video == kOut) {
            room.explorationNodes()[i]->setVisible(!in);
        } else if (video == kIn) {
            room.explorationNodes()[i]->setVisible(in);
        }
    }
}

void OvenTurns::ended(MyDayScene& room, const std::string& section)
{
    // An end reported in another state, such as after an interruption, does not pass the turn.
    if (room.state() != MyDayScene::State::ExplorationAnimation) {
        return;
    }
    if (section == kOut) {
        show(room, true);
    } else if (section == kIn) {
        show(room, false);
    }
}

}  // namespace units::unit7::mydaygame::scenes
