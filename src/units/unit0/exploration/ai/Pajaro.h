#pragma once

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// A bird that crosses the town in a straight line, high over everything, again and again while
/// no cut-scene runs: it takes off beyond one edge of the grid and lands beyond the opposite one.
/// Owned by the map.
class Pajaro : public AIObject {
public:
    static constexpr int STATE_VUELA = 0;
    static constexpr int kLayer = 2000;

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;
};

}  // namespace units::unit0::exploration::ai
