#pragma once

#include "units/shared/UnitScene.h"
#include "units/unit13/common/CommonData.h"

namespace units::unit13 {

/// The root of every scene of unit 13: each owns its own copy of the unit's common kit.
using KidoraScene = shared::UnitKidoraScene<common::CommonData, 13>;

}  // namespace units::unit13
