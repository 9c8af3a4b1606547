#pragma once

// Unit 2's common kit: the bindings of its common scene, and the kit's shared classes under the
// unit's own names.

#include "units/shared/common/Script.h"
#include "units/unit2/common/CommonData.h"

namespace units::unit2::common {

using units::shared::common::Script;

}  // namespace units::unit2::common
