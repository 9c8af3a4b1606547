#pragma once

#include <string>

#include "base/Ref.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/SequenceState.h"

namespace units::unit0::exploration::ai {

/// One state of an agent in one facing: a single animation, played at the speed its picture was
/// made with, and the horizontal scale the facing's node takes while it shows (-1 for a mirrored
/// stand-in). Owned by the facing's sequence.
class AIObjectSequenceState : public velbric::assets::SequenceState {
public:
    AIObjectSequenceState(std::string name, base::Ref<velbric::assets::Animation> animation, float scaleX)
        : SequenceState(std::move(name), {animation}, {animation->speed()}), _scaleX(scaleX)
    {
    }
    [[nodiscard]] float scaleX() const { return _scaleX; }
    [[nodiscard]] base::Ref<velbric::assets::SequenceState> duplicate() const override;

private:
    float _scaleX;
};

}  // namespace units::unit0::exploration::ai
