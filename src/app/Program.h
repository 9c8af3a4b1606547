#pragma once

#include <utility>

#include "app/Options.h"
#include "base/Ref.h"
#include "platform/Runtime.h"
#include "velbric/core/GameLauncher.h"

namespace velbric::core {
class Game;
}

namespace app {

/// The application on a device: its runtime, its launcher and, once start-up has handed over,
/// its game. `main()` makes one on the real device, the driver one on the simulated device;
/// each keeps it for the run.
class Program {
public:
    /// The design stage of every screen, in design units.
    static constexpr int kDesignWidth = 1024;
    static constexpr int kDesignHeight = 768;

    /// Starts the engine with `game` as the game class (the program's own when none is given).
    Program(platform::Device& device, Options options, std::optional<velbric::core::GameClass> game = std::nullopt);
    /// Ends the game while the runtime that it listens to still stands.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    [[nodiscard]] platform::Device& device() { return _runtime.device(); }
    [[nodiscard]] platform::Runtime& runtime() { return _runtime; }
    [[nodiscard]] velbric::core::GameLauncher& launcher() { return *_launcher; }
    [[nodiscard]] const Options& options() const { return _options; }
    /// Whether start-up has handed over to the game.
    [[nodiscard]] bool started() const;
    /// The engine's game once start-up has handed over, if the game class is one.
    [[nodiscard]] velbric::core::Game* game() const;

    /// A point of the design stage in screen pixels, as the engine places the stage.
    [[nodiscard]] std::pair<float, float> toScreen(float x, float y) const;
    /// The qualified class name of the current scene; empty without one.
    [[nodiscard]] std::string sceneName() const;

    /// The game class that the program runs: the application object, handed the unit installer
    /// (storage and content server from `options`) and the unit rows.
    [[nodiscard]] static velbric::core::GameClass gameClass(const Options& options);

private:
    Options _options;
    platform::Runtime _runtime;
    base::Ref<velbric::core::GameLauncher> _launcher;
};

}  // namespace app
