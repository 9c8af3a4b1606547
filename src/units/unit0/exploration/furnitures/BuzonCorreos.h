#pragma once

#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/furnitures/Furniture.h"

namespace units::unit0::exploration::furnitures {

/// The yellow post box: a place of the postman's cut-scene. Owned by the map.
class BuzonCorreos : public InteractiveFurniture {
public:
    BuzonCorreos(const base::Ref<ExplorationData>& data, double x, double y)
        : InteractiveFurniture(data, data->animation_buzon_de_correos_w(),
                               Piece{.x = x, .y = y, .width = 1, .height = 1})
    {
    }
};

}  // namespace units::unit0::exploration::furnitures
