#pragma once

#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/furnitures/Furniture.h"

namespace units::unit0::exploration::furnitures {

/// The house being built, behind its fence: a place, where the builder works. Owned by the map.
class EdificioConstruccion : public InteractiveFurniture {
public:
    EdificioConstruccion(const base::Ref<ExplorationData>& data, double x, double y)
        : InteractiveFurniture(data, data->animation_edificio_construccion_mask_s(),
                               Piece{.x = x, .y = y, .width = 4, .height = 3})
    {
    }
};

}  // namespace units::unit0::exploration::furnitures
