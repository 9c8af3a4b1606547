#pragma once

#include "base/Bound.h"

namespace velbric::animator {

/// One callback that an animator calls at a given time or at its end, with the values it was
/// given bound in when it was added. It belongs to its owner and is skipped once the owner has
/// gone. Kept by its script keyframe.
struct Script {
    base::Task call;
};

}  // namespace velbric::animator
