#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit3/common/CommonData.h"

namespace units::unit3 {

/// The root of every scene of unit 3: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 3>;

}  // namespace units::unit3
