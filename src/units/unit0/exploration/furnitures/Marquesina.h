#pragma once

#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/furnitures/Furniture.h"

namespace units::unit0::exploration::furnitures {

/// The hospital building with its red canopy over the door. Owned by the map.
class Marquesina : public Furniture {
public:
    Marquesina(const base::Ref<ExplorationData>& data, double x, double y)
        : Furniture(data, data->animation_marquesina_hospital_s(), Piece{.x = x, .y = y, .width = 4, .height = 4})
    {
    }
};

}  // namespace units::unit0::exploration::furnitures
