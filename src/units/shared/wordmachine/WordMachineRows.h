#pragma once

#include "base/Ref.h"
#include "kidora/KidoraScene.h"
#include "units/shared/wordmachine/WordMachineRow.h"
#include "velbric/core/SceneData.h"

namespace units::shared::wordmachine {

/// A unit's row whose content is its `ExtendedData` (a `WordMachineExtendedData` of the unit's
/// bindings), whose corner buttons and hand come from its `CommonData`, and whose home button
/// leads to a new `Menu` of the unit.
template <class ExtendedData, class CommonData, class Menu>
WordMachineRow rowOf(int unit, Leaving leaving)
{
    WordMachineRow row;
    row.unit = unit;
    row.leaving = leaving;
    row.content = [] {
        auto data = base::make<ExtendedData>();
        return WordMachineContent{data, data->orderedVideos()};
    };
    row.common = [] { return base::Ref<velbric::core::SceneData>(base::make<CommonData>()); };
    row.menu = [] { return base::Ref<kidora::KidoraScene>(base::make<Menu>()); };
    return row;
}

}  // namespace units::shared::wordmachine
