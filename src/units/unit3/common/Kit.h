#pragma once

// Unit 3's common kit: the bindings of its common scene, and the kit's shared classes under the
// unit's own names.

#include "units/shared/common/Script.h"
#include "units/unit3/common/CommonData.h"

namespace units::unit3::common {

using units::shared::common::Script;

}  // namespace units::unit3::common
