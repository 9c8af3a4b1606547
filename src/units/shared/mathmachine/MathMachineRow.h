#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/UnitScene.h"
#include "units/shared/mathmachine/VideoData.h"

namespace units::shared::mathmachine {

/// What a unit's math machine remembers between visits, for the whole run: never saved.
struct MathMachineMemory {
    /// The first-visit tutorial is still due; cleared as soon as it starts.
    bool showTutorial = true;
    /// The machine's own language, "en" or "es": its voice lines and videos. The application's
    /// language is not touched by it.
    std::string locale = "en";
    /// Where each picture stands on the blackboard, by catalogue index (design units in the
    /// pictures' group): the layout's places on the first visit, then where the child left them.
    struct Place {
        float x = 0;
        float y = 0;
    };
    std::vector<Place> videoPositions;

    /// The memory of unit `unit` (8 to 14) for this run.
    static MathMachineMemory& of(int unit);
    /// Forgets every unit's memory, as at the start of a run.
    static void resetAll();
};

/// The bindings of one visit with the unit's catalogue of concept pictures. Owned by the scene.
struct MathMachineContent {
    base::Ref<velbric::core::SceneData> data;
    /// The records of `data`, slot 1 first; `data` owns them and their assets.
    const std::vector<VideoData>* videosData = nullptr;
};

/// When the tutorial's suction sound starts: with the flight to the mouth, or after it.
enum class Suction : std::uint8_t { WithFlight, AfterFlight };
/// Where the second idle demonstration puts its flying copy: where the first build placed it,
/// or over the picture as it stands when the step runs.
enum class CopyStart : std::uint8_t { AsBuilt, WhenRun };
/// What home leaves of the video: it goes at once, or plays on under the white fade.
enum class Leaving : std::uint8_t { DropVideo, KeepVideo };

/// One unit's row of the math machine: plain data and the few calls that name its own classes.
struct MathMachineRow {
    int unit = 8;
    /// The slot (from 1) whose copy the tutorial drags into the machine.
    int tutorialSlot = 2;
    Suction suction = Suction::WithFlight;
    /// Seconds from the tutorial's slide-out to the pause of the demonstration video.
    double tutorialPause = 5.5;
    /// Whether the idle hints send the board home and wait a second before the second demonstration.
    bool idleBoardStep = false;
    CopyStart copyStart = CopyStart::AsBuilt;
    Leaving leaving = Leaving::DropVideo;
    /// Reads the unit's math machine scene file in `locale` and builds its catalogue.
    MathMachineContent (*content)(const std::string& locale) = nullptr;
    /// The unit's common kit (corner buttons, overlay, pointing hand), owned by the scene.
    UnitScene::CommonFactory common = nullptr;
};

}  // namespace units::shared::mathmachine
