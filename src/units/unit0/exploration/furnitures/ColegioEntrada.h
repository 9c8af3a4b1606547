#pragma once

#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/furnitures/Furniture.h"

namespace units::unit0::exploration::furnitures {

/// The school's gate, where the bus stops. Owned by the map.
class ColegioEntrada : public Furniture {
public:
    ColegioEntrada(const base::Ref<ExplorationData>& data, double x, double y)
        : Furniture(data, data->animation_colegio_entrada_s(), Piece{.x = x, .y = y, .width = 1, .height = 2})
    {
    }
};

}  // namespace units::unit0::exploration::furnitures
