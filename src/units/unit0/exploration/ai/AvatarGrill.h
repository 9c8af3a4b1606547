#pragma once

#include <array>

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// One of the four people at the barbecue: at ease by the grill (the cook, number 1, is drawn by
/// the barbecue itself), startled by a flare-up, hurrying to a safe corner of the yard, and
/// walking back once the fire is out. A tap on the others makes them laugh or wave. Owned by the
/// map.
class AvatarGrill : public AIObject {
public:
    static constexpr int STATE_REPOSO = 0;  ///< At ease by the grill.
    static constexpr int STATE_VOLVER = 1;  ///< Walking back to the grill.
    static constexpr int STATE_FUEGO = 2;   ///< Startled by the fire.
    static constexpr int STATE_CORRER = 3;  ///< Hurrying to safety.
    static constexpr int STATE_TAP = 4;     ///< Laughing for the child, once.

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    /// The person's number, 1 to 4; number 1 is the cook.
    [[nodiscard]] int avatar() const { return _avatar; }

private:
    int _avatar = 1;
    std::array<int, 2> _home{};
    std::array<int, 2> _safe{};
    int _restView = 2;
};

}  // namespace units::unit0::exploration::ai
