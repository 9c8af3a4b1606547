/*
 * Registers the four quiz constants as tunables, tying each field to a name, a panel label and a
 * range.
 */
#include "units/unit6/game/PropertiesGame.h"

namespace units::unit6::game {

PropertiesGame::PropertiesGame()
{
    // The bounds are passed as text, and the field's default of 25 lies between them.
    tunable("_max_score_in_level_1", _max_score_in_level_1, {.label = "MAX SCORE LEVEL 1", .min = "0", .max = "100"});
    tunable("_seconds_level_2", _seconds_level_2, {.label = "SECONDS_DURATION LEVEL 2", .min = "0", .max = "500"});
    tunable("_seconds_level_3", _seconds_level_3, {.label = "SECONDS_DURATION LEVEL 3", .min = "0", .max = "500"});
    tunable("_seconds_level_4", _seconds_level_4,
            {.label = "SECONDS_DURATION COOPERATIVE MODE", .min = "0", .max = "500"});
}

}  // namespace units::unit6::game
