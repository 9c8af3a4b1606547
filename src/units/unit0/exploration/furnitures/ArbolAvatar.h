#pragma once

#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/furnitures/Furniture.h"

namespace units::unit0::exploration::furnitures {

/// The big tree by the lakes. Owned by the map.
class ArbolAvatar : public Furniture {
public:
    ArbolAvatar(const base::Ref<ExplorationData>& data, double x, double y)
        : Furniture(data, data->animation_arbol_avatar_idle_s(), Piece{.x = x, .y = y, .width = 1, .height = 1})
    {
    }
};

}  // namespace units::unit0::exploration::furnitures
