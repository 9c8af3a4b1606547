#pragma once

#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/furnitures/Furniture.h"

namespace units::unit0::exploration::furnitures {

/// A park bench. Owned by the map.
class BancoParque : public Furniture {
public:
    BancoParque(const base::Ref<ExplorationData>& data, double x, double y)
        : Furniture(data, data->animation_banco_park_s(), Piece{.x = x, .y = y, .width = 1, .height = 1})
    {
    }
};

}  // namespace units::unit0::exploration::furnitures
