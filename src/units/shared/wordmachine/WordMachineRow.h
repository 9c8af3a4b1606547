#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Ref.h"

namespace velbric::assets {
class VideoTexture;
}
namespace velbric::core {
class Node;
class SceneData;
}  // namespace velbric::core

namespace units::shared::wordmachine {

/// How a unit's word machine leaves: the picture of the paused video either stays under the white
/// fade, or the video node goes at once so that the picture disappears as the fade begins.
enum class Leaving : std::uint8_t { KeepPicture, DropPicture };

/// What the word machine remembers of a unit between visits, for the whole run: never saved.
struct WordMachineMemory {
    /// Tutorials started in this unit's machine; a tap on the index button sets it to 100.
    std::int32_t tutorials = 0;
    // Unit 0's panels and steps (see InteractiveWordMachine).
    std::int32_t instructionsIndex = 0;
    bool interactionStartTable = true;
    bool wm5 = false;
    std::int32_t timeout1Count = 0;
    std::int32_t timeout2Count = -1;

    /// The memory of unit `unit` (0 to 7) for this run.
    static WordMachineMemory& of(int unit);
    /// Forgets every unit's memory, as at the start of a run.
    static void resetAll();
};

/// The bindings of one visit with the unit's word videos in play order. Owned by the scene.
struct WordMachineContent {
    base::Ref<velbric::core::SceneData> data;
    /// The word videos of `data`, in play order; `data` owns them.
    std::vector<base::Ref<velbric::assets::VideoTexture>> orderedVideos;
};

/// One unit's row of the word machine: plain data and the few calls that name the unit's own
/// classes. Its home button leaves through the unit's menu row, which the row does not name.
struct WordMachineRow {
    int unit = 0;
    Leaving leaving = Leaving::DropPicture;
    /// Reads the unit's word machine scene file and builds its play order.
    WordMachineContent (*content)() = nullptr;
    /// The unit's common scene data (corner buttons, pointing hand), owned by the scene.
    base::Ref<velbric::core::SceneData> (*common)() = nullptr;
};

}  // namespace units::shared::wordmachine
