#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit0/common/CommonData.h"

namespace units::unit0 {

/// The root of every scene of unit 0: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 0>;

}  // namespace units::unit0
