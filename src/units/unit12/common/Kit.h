#pragma once

// Unit 12's common kit: the bindings of its common scene, the kit's shared classes under the
// unit's own names, and how its kit differs from the others'.

#include "units/shared/common/CommonLayout.h"
#include "units/shared/common/KitRow.h"
#include "units/shared/common/Properties.h"
#include "units/shared/common/Script.h"
#include "units/unit12/common/CommonData.h"

namespace units::unit12::common {

using units::shared::common::CommonLayout;
using units::shared::common::Info;
using units::shared::common::Properties;
using units::shared::common::Script;

/// The hand and the moved nodes of every script of the unit glide onto a target in whole units:
/// the near edge of its bounds cut toward zero, then the aligned point, then the offsets.
inline const bool kKitRowAdded =
    units::shared::common::addKitRow(12, {.handAim = units::shared::common::Aim::WholeUnits});

}  // namespace units::unit12::common
