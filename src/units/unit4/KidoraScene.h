#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit4/common/CommonData.h"

namespace units::unit4 {

/// The root of every scene of unit 4: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 4>;

}  // namespace units::unit4
