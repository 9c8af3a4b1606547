#pragma once

#include <string>

#include "base/Ref.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/SequenceState.h"

namespace units::unit0::exploration::ai {

/// One state of an agent in one facing: a single animation, and the horizontal scale the facing's
/// node takes while it shows (-1 for a mirrored stand-in). Owned by the facing's sequence.
class AIObjectSequenceState : public velbric::assets::SequenceState {
public:
    AIObjectSequenceState(std::string name, base::Ref<velbric::assets::Animation> animation, float scaleX)
        : SequenceState(std::move(name), {std::move(animation)}, {1.0}), _scaleX(scaleX)
    {
    }
    [[nodiscard]] float scaleX() const { return _scaleX; }
    [[nodiscard]] base::Ref<velbric::assets::SequenceState> duplicate() const override;

private:
    float _scaleX;
};

}  // namespace units::unit0::exploration::ai
