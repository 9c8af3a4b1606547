#pragma once

#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/furnitures/Furniture.h"

namespace units::unit0::exploration::furnitures {

/// The smoke rising from a house's chimney. Owned by the map.
class HumoChimenea : public Furniture {
public:
    HumoChimenea(const base::Ref<ExplorationData>& data, double x, double y)
        : Furniture(data, data->animation_humo_chimenea_casa_s(), Piece{.x = x, .y = y, .width = 1, .height = 1})
    {
        setLayer(1);  // Over the roof of the house behind it.
    }
};

}  // namespace units::unit0::exploration::furnitures
