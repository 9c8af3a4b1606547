#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit10/common/CommonData.h"

namespace units::unit10 {

/// The root of every scene of unit 10: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 10>;

}  // namespace units::unit10
