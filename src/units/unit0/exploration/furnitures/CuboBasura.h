#pragma once

#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/furnitures/Furniture.h"

namespace units::unit0::exploration::furnitures {

/// A garden's green bin: a place of the refuse collector's cut-scene. Owned by the map.
class CuboBasura : public InteractiveFurniture {
public:
    CuboBasura(const base::Ref<ExplorationData>& data, double x, double y)
        : InteractiveFurniture(data, data->animation_cubo_basura_n(), Piece{.x = x, .y = y, .width = 1, .height = 1})
    {
    }
};

}  // namespace units::unit0::exploration::furnitures
