#pragma once

#include <string>

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// A pupil who rides the school bus. Sent to its routine (`STATE_RESET`) once the bus has opened
/// its doors, it steps off, crosses the yard to the school's door and goes slowly in, in state 0
/// at a speed below 1, and is then inside. The five pupils wait their turns one after another.
/// Owned by the map.
class AvatarAlumno : public AIObject {
public:
    static constexpr int STATE_ANDAR = 0;  ///< Walking (the youngest runs).
    static constexpr double kInSpeed = 0.6;

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;

    /// Its place in the line off the bus, from 0.
    [[nodiscard]] int turn() const { return _turn; }

private:
    void walkIn();

    int _turn = 0;
};

}  // namespace units::unit0::exploration::ai
