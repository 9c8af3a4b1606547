#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit5/common/CommonData.h"

namespace units::unit5 {

/// The root of every scene of unit 5: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 5>;

}  // namespace units::unit5
