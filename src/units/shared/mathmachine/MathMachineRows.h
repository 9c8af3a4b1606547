#pragma once

#include <string>

#include "base/Ref.h"
#include "kidora/KidoraScene.h"
#include "units/shared/mathmachine/MathMachineRow.h"
#include "velbric/core/SceneData.h"

namespace units::shared::mathmachine {

/// A unit's row whose content is its `ExtendedData` (a `MathMachineExtendedData` of the unit's
/// bindings), whose corner buttons, overlay and hand come from its `CommonData`, and whose home
/// button leads to a new `Menu` of the unit. `row` gives the unit and its timings.
template <class ExtendedData, class CommonData, class Menu>
MathMachineRow rowOf(MathMachineRow row)
{
    row.content = [](const std::string& locale) {
        auto data = base::make<ExtendedData>(locale);
        return MathMachineContent{data, &data->videosData()};
    };
    row.common = [] { return base::Ref<velbric::core::SceneData>(base::make<CommonData>()); };
    row.menu = [] { return base::Ref<kidora::KidoraScene>(base::make<Menu>()); };
    return row;
}

}  // namespace units::shared::mathmachine
