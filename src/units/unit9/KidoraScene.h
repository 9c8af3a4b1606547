#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit9/common/CommonData.h"

namespace units::unit9 {

/// The root of every scene of unit 9: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 9>;

}  // namespace units::unit9
