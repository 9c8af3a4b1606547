#pragma once

#include <string>

#include "units/shared/quiz/Quiz.h"
#include "units/support/DriveStage.h"

namespace velbric::core {
class Node;
class Scene;
}  // namespace velbric::core

namespace quiz_test {

/// Plays a unit's quiz on the simulated device with the unit's built content: the application's
/// engine with the quiz scene as its first scene, real touches through the driver.
class QuizPlay : public units_testing::DriveStage {
protected:
    void SetUp() override;

    /// Starts the device with the quiz of `unit` in `language`.
    void open(int unit, const std::string& language = "en", std::uint64_t seed = 1);
    [[nodiscard]] units::shared::quiz::Quiz& quiz() const;
    void wait(double seconds);
    /// Waits until the level buttons take touches, then taps the button of `choice` (1 to 4).
    void pickLevel(int choice);
    /// A tile of the current grid that answers the question (`correct`) or not; none if none is free.
    [[nodiscard]] velbric::core::Node* tile(bool correct) const;
    /// Waits until the grid takes taps, then taps a tile; false when none could be tapped in time.
    bool tapTile(bool correct, double limit = 30);
    /// Lines played since the last call, by audio id.
    [[nodiscard]] std::vector<std::string> lines();
};

}  // namespace quiz_test
