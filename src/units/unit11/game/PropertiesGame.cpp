/*
 * Registers the jump game's tunable values, each under its own field name with a label and the
 * limits of its range. The limits are given as text, for whole numbers and fractions alike.
 */
#include "units/unit11/game/PropertiesGame.h"

namespace units::unit11::game {

PropertiesGame::PropertiesGame()
{
    tunable("_round", _round, {.label = "ROUND", .min = "1", .max = "8"});
    // The three levels share one label here, and the tag tells them apart; the scrolling speeds
    // below do the same.
    tunable("_max_errors_level1", _max_errors_level1, {.label = "MAX ERRORS", .min = "1", .max = "8", .tag = "level1"});
    tunable("_max_errors_level2", _max_errors_level2, {.label = "MAX ERRORS", .min = "1", .max = "8", .tag = "level2"});
    tunable("_max_errors_level3", _max_errors_level3, {.label = "MAX ERRORS", .min = "1", .max = "8", .tag = "level3"});
    // The lower limit stays above 0, so the range has no standstill.
    tunable("_scrolling_speed_level1", _scrolling_speed_level1,
            {.label = "SCROLLING SPEED", .min = "0.1", .max = "8", .tag = "level1"});
    tunable("_scrolling_speed_level2", _scrolling_speed_level2,
            {.label = "SCROLLING SPEED", .min = "0.1", .max = "8", .tag = "level2"});
    tunable("_scrolling_speed_level3", _scrolling_speed_level3,
            {.label = "SCROLLING SPEED", .min = "0.1", .max = "8", .tag = "level3"});
    tunable("_tilesSeparationBetweenBoxes", _tilesSeparationBetweenBoxes,
            {.label = "MAX TILES SEPARATION BETWEEN BOXES", .min = "8", .max = "20"});
}

}  // namespace units::unit11::game
