#pragma once

#include <array>
#include <vector>

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// A walker out for a stroll: goes from one corner of its round to the next, stands a moment or
/// reads its map, and goes on; a tap makes it wave as it walks. The three walkers keep to their
/// own zones of the town; a cut-scene may hold one and send it on again with STATE_ANDAR. Owned
/// by the map.
class AvatarCaminante : public AIObject {
public:
    static constexpr int STATE_ANDAR = 0;
    static constexpr int STATE_ANDAR_ACTIVA = 1;
    static constexpr int STATE_IDLE = 2;
    static constexpr int STATE_MAPA = 3;
    // Holds that the cut-scenes ask for, until they send it on with STATE_ANDAR.
    static constexpr int STATE_ESPERAR = 4;  ///< Waits where it stands.
    static constexpr int STATE_LEER = 5;     ///< Stands reading its map.
    static constexpr int STATE_MIRAR = 6;    ///< Stops and watches what goes on at the barbecue.

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    /// The part of the town it walks in: 1 the park and the school, 2 by the barbecue.
    [[nodiscard]] int zone() const { return _zone; }

private:
    void walkOn();

    int _zone = 1;
    std::vector<std::array<int, 2>> _round;
    std::size_t _next = 0;
};

}  // namespace units::unit0::exploration::ai
