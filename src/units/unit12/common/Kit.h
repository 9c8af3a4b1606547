#pragma once

// Unit 12's common kit: the bindings of its common scene, and the kit's shared classes under the
// unit's own names.

#include "units/shared/common/CommonLayout.h"
#include "units/shared/common/Properties.h"
#include "units/shared/common/Script.h"
#include "units/unit12/common/CommonData.h"

namespace units::unit12::common {

using units::shared::common::CommonLayout;
using units::shared::common::Info;
using units::shared::common::Properties;
using units::shared::common::Script;

}  // namespace units::unit12::common
