#pragma once

#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/furnitures/Furniture.h"

namespace units::unit0::exploration::furnitures {

/// The school's tap area, laid invisible over the school's picture: a place of the school cut-scene. Owned by the map.
class Colegio : public InteractiveFurniture {
public:
    Colegio(const base::Ref<ExplorationData>& data, double x, double y)
        : InteractiveFurniture(data, data->animation_colegio_mask_s(),
                               Piece{.x = x, .y = y, .width = 5, .height = 16, .offsetX = 192, .offsetY = -200})
    {
        // The school's picture is a furniture of its own, untouchable; this takes its taps from the
        // floor, under the people and vehicles in front of it.
        setLayer(-1);
        viewObject().node->setAlpha(0);
    }
};

}  // namespace units::unit0::exploration::furnitures
