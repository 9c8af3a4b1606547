/*
 * Copies a state by duplicating its single animation too, while its name and mirroring scale carry
 * over unchanged.
 */
#include "units/unit0/exploration/ai/AIObjectSequenceState.h"

namespace units::unit0::exploration::ai {

base::Ref<velbric::assets::SequenceState> AIObjectSequenceState::duplicate() const
{
    return base::make<AIObjectSequenceState>(
        id(), base::cast<velbric::assets::Animation>(animations().front()->duplicate()), _scaleX);
}

}  // namespace units::unit0::exploration::ai
