#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit7/common/CommonData.h"

namespace units::unit7 {

/// The root of every scene of unit 7: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 7>;

}  // namespace units::unit7
