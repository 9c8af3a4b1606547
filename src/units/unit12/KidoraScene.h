#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit12/common/CommonData.h"

namespace units::unit12 {

/// The root of every scene of unit 12: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 12>;

}  // namespace units::unit12
