#pragma once

#include <array>
#include <vector>

#include "units/unit0/exploration/ai/AIObject.h"

namespace units::unit0::exploration::ai {

/// A woman walking her puppy round the park, stopping now and then to let it sniff. In the
/// veterinarian's cut-scene the puppy falls poorly and she carries it to the animal hospital.
/// Owned by the map.
class AvatarPaseadorPerro : public AIObject {
public:
    static constexpr int STATE_NORMAL_ANDAR = 0;  ///< Out for a walk with the puppy.
    static constexpr int STATE_NORMAL_IDLE = 1;   ///< Standing while it sniffs.
    static constexpr int STATE_ENFERMA = 2;       ///< The puppy falls poorly, once.
    static constexpr int STATE_ANDAR = 3;         ///< Hurrying with the poorly puppy in her arms.
    static constexpr double kSpeed = 1.1;

    void config(ExplorationMap* map, std::string_view prefix) override;
    void setState(int s) override;
    using AIObject::setState;

private:
    void walkOn();

    std::size_t _next = 0;
};

}  // namespace units::unit0::exploration::ai
