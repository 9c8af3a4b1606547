#pragma once

// Unit 0's common kit: the bindings of its common scene, and the kit's shared classes under the
// unit's own names.

#include "units/shared/common/Script.h"
#include "units/unit0/common/CommonData.h"

namespace units::unit0::common {

using units::shared::common::Script;

}  // namespace units::unit0::common
