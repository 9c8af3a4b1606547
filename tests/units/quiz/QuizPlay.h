#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/drive/Driver.h"
#include "support/Testing.h"
#include "units/shared/quiz/Quiz.h"

namespace velbric::core {
class Node;
class Scene;
}  // namespace velbric::core

namespace quiz_test {

/// Plays a unit's quiz on the simulated device with the unit's built content: the application's
/// engine with the quiz scene as its first scene, real touches through the driver.
class QuizPlay : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts the device with the quiz of `unit` in `language`.
    void open(int unit, const std::string& language = "en", std::uint64_t seed = 1);
    [[nodiscard]] units::shared::quiz::Quiz& quiz() const;
    [[nodiscard]] app::drive::Driver& driver() const { return *_driver; }
    void wait(double seconds);
    /// Waits until `done` holds, at most `limit` seconds; false if it never did.
    bool waitFor(const std::function<bool()>& done, double limit);
    /// A real tap at the centre of a node.
    void tap(velbric::core::Node& node);
    void tapAt(float x, float y);
    /// Waits until the level buttons take touches, then taps the button of `choice` (1 to 4).
    void pickLevel(int choice);
    /// A tile of the current grid that answers the question (`correct`) or not; none if none is free.
    [[nodiscard]] velbric::core::Node* tile(bool correct) const;
    /// Waits until the grid takes taps, then taps a tile; false when none could be tapped in time.
    bool tapTile(bool correct, double limit = 30);
    /// The screen as a child sees it, kept under the test's name in KIDORA_SHOTS (if set).
    void shot(const std::string& name);
    /// Lines played since the last call, by audio id.
    [[nodiscard]] std::vector<std::string> lines();

private:
    std::filesystem::path _storage;
    std::unique_ptr<app::drive::Driver> _driver;
};

}  // namespace quiz_test
