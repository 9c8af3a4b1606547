#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit2/common/CommonData.h"

namespace units::unit2 {

/// The root of every scene of unit 2: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 2>;

}  // namespace units::unit2
