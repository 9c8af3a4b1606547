#pragma once

#include <string_view>
#include <vector>

#include "base/Ref.h"

namespace velbric::core {
class Scene;
}

namespace kidora {

/// What the launcher may ask of a unit that it cannot see. The program hands the launcher one row
/// per unit, in catalogue order (src/app/Units.cpp); the rows are plain data and live for the run.
struct UnitShell {
    /// The unit's number, 0 to 14.
    int number = 0;
    /// Makes the unit's menu scene; `intro` is true when the catalogue opens it, so that the
    /// menu's background video begins with its introduction. Throws when the unit's files
    /// cannot be read.
    base::Ref<velbric::core::Scene> (*menu)(bool intro) = nullptr;
    /// Makes the scene that the unit menu's button `tag` opens, or an empty Ref when the unit
    /// has no such activity (yet).
    base::Ref<velbric::core::Scene> (*activity)(std::string_view tag) = nullptr;
    /// The tags of the activities that `activity` makes in this build, in the table's order.
    std::vector<std::string_view> (*activities)() = nullptr;
};

}  // namespace kidora
