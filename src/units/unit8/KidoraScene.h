#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit8/common/CommonData.h"

namespace units::unit8 {

/// The root of every scene of unit 8: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 8>;

}  // namespace units::unit8
