/*
 * Hands out a unit's tutorial flags from `RunMemory` by reference, so a cleared flag stays cleared
 * until `resetAll()`.
 */
#include "units/shared/storymaker/EditorMemory.h"

#include "units/shared/RunMemory.h"

namespace units::shared::storymaker {

EditorMemory& EditorMemory::of(int unit)
{
    return RunMemory::of(unit).get<EditorMemory>();
}

void EditorMemory::resetAll()
{
    RunMemory::forget<EditorMemory>();
}

}  // namespace units::shared::storymaker
