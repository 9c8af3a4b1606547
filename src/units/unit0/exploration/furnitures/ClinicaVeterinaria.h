#pragma once

#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/furnitures/Furniture.h"

namespace units::unit0::exploration::furnitures {

/// The animal hospital, with a paw on its sign: a place of the veterinarian's cut-scene. Owned
/// by the map.
class ClinicaVeterinaria : public InteractiveFurniture {
public:
    ClinicaVeterinaria(const base::Ref<ExplorationData>& data, double x, double y)
        : InteractiveFurniture(data, data->animation_clinica_veterinaria_s(),
                               Piece{.x = x, .y = y, .width = 3, .height = 3})
    {
    }
};

}  // namespace units::unit0::exploration::furnitures
