#pragma once

#include <array>

namespace units::shared::game {

/// What one game remembers for the whole run of the application, across visits: which full
/// tutorials have been completed, by level (1 to 4, 4 being two players), and a counter of its
/// own. One record per unit and game, kept in the unit's `RunMemory`.
struct RunRecord {
    std::array<bool, 5> tutorialShown{};
    unsigned counter = 0;

    [[nodiscard]] bool shown(int level) const { return level >= 1 && level <= 4 && tutorialShown[level]; }
    [[nodiscard]] bool anyTimedShown() const { return tutorialShown[2] || tutorialShown[3] || tutorialShown[4]; }

    /// The record of one unit's game (`game` names it, "quiz" for example).
    static RunRecord& of(int unit, const char* game);
    /// Forgets every record, as a new run of the application would.
    static void resetAll();
};

}  // namespace units::shared::game
