#pragma once

#include "base/Ref.h"
#include "units/shared/wordmachine/WordMachineRow.h"
#include "velbric/core/SceneData.h"

namespace units::shared::wordmachine {

/// A unit's row whose content is its `ExtendedData` (a `WordMachineExtendedData` of the unit's
/// bindings) and whose corner buttons and hand come from its `CommonData`.
template <class ExtendedData, class CommonData>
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
    return row;
}

}  // namespace units::shared::wordmachine
