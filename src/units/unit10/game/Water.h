#pragma once

#include "base/Ref.h"
#include "units/unit10/game/GameData.h"

namespace units::unit10::game {

using gamedata_layouts::layout_S_game_S_water;

/// The sea's front waves, which drift left without end: two copies of one design width side by
/// side, the one that has gone off the left edge put back behind the other. Owned by the stage.
class Water {
public:
    /// Design units a second.
    static constexpr double kSpeed = 24;
    /// The waves wrap at the design width, whatever the screen's size in pixels.
    static constexpr double kWidth = 1024;

    explicit Water(const base::Ref<layout_S_game_S_water>& node) : _node(node) {}

    void update(double elapsed);

private:
    base::Ref<layout_S_game_S_water> _node;
};

}  // namespace units::unit10::game
