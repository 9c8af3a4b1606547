#pragma once

#include <cstdint>

#include "units/unit8/common/Kit.h"

namespace units::unit8::game2 {

/// The tunable values of the catching game, for the tuning panel of a debug build: the fall, the
/// spawn period, the spacing of the forced pieces, the round a level starts at and the catches of
/// a round. The declared defaults are the values in force. Made by the scene at each selection.
class PropertiesGame : public common::Properties {
public:
    double _velocityPieces = 3;
    double _time = 2.5;
    std::int32_t _numPiecesDistract = 3;
    std::int32_t _round = 1;
    std::int32_t _pieceTotal = 8;

    PropertiesGame();
};

}  // namespace units::unit8::game2
