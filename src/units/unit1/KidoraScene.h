#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit1/common/CommonData.h"

namespace units::unit1 {

/// The root of every scene of unit 1: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 1>;

}  // namespace units::unit1
