#pragma once

namespace units::shared::storymaker {

/// What the editor of one unit remembers for the whole run: which first-time tutorials are still
/// due. Never saved; a test resets it.
struct EditorMemory {
    bool tutorialIntro = true;
    bool tutorialPlaces = true;
    bool tutorialDrawing = true;
    bool tutorialRecording = true;

    /// The memory of unit `unit` (0 to 14) for this run.
    static EditorMemory& of(int unit);
    /// Forgets every unit's memory, as at the start of a run.
    static void resetAll();
};

}  // namespace units::shared::storymaker
