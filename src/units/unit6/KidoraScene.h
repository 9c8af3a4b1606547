#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit6/common/CommonData.h"

namespace units::unit6 {

/// The root of every scene of unit 6: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 6>;

}  // namespace units::unit6
