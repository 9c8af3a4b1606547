#pragma once

#include <string>

#include "base/Ref.h"
#include "units/shared/mathmachine/MathMachineRow.h"
#include "velbric/core/SceneData.h"

namespace units::shared::mathmachine {

/// A unit's row whose content is its `ExtendedData` (a `MathMachineExtendedData` of the unit's
/// bindings) and whose corner buttons, overlay and hand come from its `CommonData`. `row` gives
/// the unit and its timings.
template <class ExtendedData, class CommonData>
MathMachineRow rowOf(MathMachineRow row)
{
    row.content = [](const std::string& locale) {
        auto data = base::make<ExtendedData>(locale);
        return MathMachineContent{data, &data->videosData()};
    };
    row.common = [] { return base::Ref<velbric::core::SceneData>(base::make<CommonData>()); };
    return row;
}

}  // namespace units::shared::mathmachine
