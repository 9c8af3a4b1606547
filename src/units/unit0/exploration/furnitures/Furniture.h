#pragma once

#include "base/Ref.h"
#include "units/unit0/exploration/iso/IsoObject.h"
#include "velbric/assets/Animation.h"
#include "velbric/core/SceneData.h"

namespace units::unit0::exploration::furnitures {

/// A piece of the town that stays where it is placed (a wall, a tree, a lamp, a house), shown by
/// one animation in every facing. Like pieces start on their own random frame. Owned by the map.
class Furniture : public iso::IsoObject {
public:
    struct Piece {
        double x = 0;
        double y = 0;
        int width = 0;
        int height = 0;
        float offsetX = 0;  ///< Map pixels the picture's anchor moves from (512, 362).
        float offsetY = 0;
        bool touchable = true;
    };
    Furniture(base::Ref<velbric::core::SceneData> data, base::Ref<velbric::assets::Animation> animation, Piece piece);

    [[nodiscard]] velbric::core::SceneData& data() const { return *_data; }

private:
    base::Ref<velbric::core::SceneData> _data;
};

/// A place a cut-scene may start from: always touchable, and shown with tap ghosts.
class InteractiveFurniture : public Furniture {
public:
    InteractiveFurniture(base::Ref<velbric::core::SceneData> data, base::Ref<velbric::assets::Animation> animation,
                         Piece piece)
        : Furniture(std::move(data), std::move(animation), (piece.touchable = true, piece))
    {
    }
};

/// The hospital's tap area: 4 x 5 cells on the floor, drawn invisible over the hospital.
class Hospital : public InteractiveFurniture {
public:
    Hospital(base::Ref<velbric::core::SceneData> data, base::Ref<velbric::assets::Animation> mask, double x, double y);
};

}  // namespace units::unit0::exploration::furnitures
