/*
 * Registers the delivery's tunables by name, binding each to its member with a label and with
 * bounds given as text. The starting values, such as 50 for the slider jump, come from the
 * header's initialisers.
 */
#include "units/unit14/game/PropertiesGame.h"

namespace units::unit14::game {

PropertiesGame::PropertiesGame()
{
    tunable("_round", _round, {.label = "ROUND", .min = "1", .max = "8"});
    tunable("_number_of_swipes", _number_of_swipes, {.label = "SWIPES A SECTION", .min = "1", .max = "5"});
    tunable("_road_length", _road_length, {.label = "SECTIONS A ROAD", .min = "1", .max = "5"});
    tunable("_max_incorrect_answers", _max_incorrect_answers, {.label = "WRONG ROADS", .min = "1", .max = "8"});
    tunable("_min_distance_slider_change_position_horizontally", _min_distance_slider_change_position_horizontally,
            {.label = "SLIDER JUMP", .min = "0", .max = "250"});
}

}  // namespace units::unit14::game
