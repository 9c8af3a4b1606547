#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit11/common/CommonData.h"

namespace units::unit11 {

/// The root of every scene of unit 11: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 11>;

}  // namespace units::unit11
