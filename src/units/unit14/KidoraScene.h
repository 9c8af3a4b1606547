#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit14/common/CommonData.h"

namespace units::unit14 {

/// The root of every scene of unit 14: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 14>;

}  // namespace units::unit14
