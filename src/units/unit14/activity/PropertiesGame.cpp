/*
 * Registers the balloon game's three whole-number constants as tunables, each with a label and a
 * lowest and highest value.
 */
#include "units/unit14/activity/PropertiesGame.h"

namespace units::unit14::activity {

PropertiesGame::PropertiesGame()
{
    tunable("_levelTime", _levelTime, {.label = "SECONDS ON THE CLOCK", .min = "5", .max = "300"});
    tunable("_score", _score, {.label = "STARS TO WIN", .min = "1", .max = "5"});
    tunable("_speed", _speed, {.label = "SECONDS OF A FLIGHT", .min = "1", .max = "20"});
}

}  // namespace units::unit14::activity
