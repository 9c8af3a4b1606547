#include "units/shared/storymaker/EditorMemory.h"

#include <map>

namespace units::shared::storymaker {

namespace {

std::map<int, EditorMemory>& memories()
{
    static std::map<int, EditorMemory> all;
    return all;
}

}  // namespace

EditorMemory& EditorMemory::of(int unit)
{
    return memories()[unit];
}

void EditorMemory::resetAll()
{
    memories().clear();
}

}  // namespace units::shared::storymaker
