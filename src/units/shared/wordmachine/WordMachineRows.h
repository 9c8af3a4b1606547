#pragma once

#include "base/Ref.h"
#include "units/shared/wordmachine/WordMachineRow.h"

namespace units::shared::wordmachine {

/// A unit's row whose content is its `ExtendedData` (a `WordMachineExtendedData` of the unit's
/// bindings). The home button and the unit menu are filled in by the unit shell's hooks.
template <class ExtendedData>
WordMachineRow rowOf(int unit, Leaving leaving)
{
    WordMachineRow row;
    row.unit = unit;
    row.leaving = leaving;
    row.content = [] {
        auto data = base::make<ExtendedData>();
        return WordMachineContent{data, data->orderedVideos()};
    };
    return row;
}

}  // namespace units::shared::wordmachine
