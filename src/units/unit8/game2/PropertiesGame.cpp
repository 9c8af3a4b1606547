/*
 * Registers the five tuning fields by reference, each with a name, a label and its limits as text.
 */
#include "units/unit8/game2/PropertiesGame.h"

namespace units::unit8::game2 {

PropertiesGame::PropertiesGame()
{
    tunable("_velocityPieces", _velocityPieces, {.label = "SHAPE_FALLING_SPPED", .min = "1", .max = "10"});
    tunable("_time", _time, {.label = "SHAPE SPAWN RATE", .min = "1", .max = "10"});
    // The spawner forces a pick once its counter exceeds this value: 1 forces every second piece.
    tunable("_numPiecesDistract", _numPiecesDistract,
            {.label = "target/distractor shape spawn type", .min = "1", .max = "10"});
    tunable("_round", _round, {.label = "Select round", .min = "1", .max = "5"});
    tunable("_pieceTotal", _pieceTotal, {.label = "Piece_total_Round", .min = "1", .max = "10"});
}

}  // namespace units::unit8::game2
