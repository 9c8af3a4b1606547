#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Program.h"
#include "app/TimedApplication.h"
#include "platform/headless/HeadlessDevice.h"

namespace velbric::core {
class Node;
class Scene;
}  // namespace velbric::core

namespace app::drive {

/// How the driver's simulated device is set up.
struct DriveOptions {
    std::string storage;  ///< Empty: a fresh folder, removed at the end.
    /// The storage's size in bytes, as on a small device; 0: the disk's free space.
    std::uint64_t storageSize = 0;
    std::uint64_t seed = 1;
    int width = 1024;
    int height = 768;
    platform::Profile device = platform::Profile::Desktop;
    std::string language = "en";
    std::string contentServer;  ///< Empty: the archives beside the program.
    bool camera = true;
    bool microphone = true;
    /// Every frame draws, as on the device; off, only `shot` draws, for a run that reads the tree
    /// and the events and never looks at the frames between.
    bool drawFrames = true;
};

/// Reads the driver's command line; on `--help` or a bad option it prints what is due and gives
/// the exit status in `exitStatus`, returning none.
[[nodiscard]] std::optional<DriveOptions> parseDriveOptions(int argc, const char* const* argv, int& exitStatus);

/// The real application on the simulated device, played by text commands: `kidora-drive` reads
/// them from standard input, and tests call `command` directly. Each command answers with one
/// JSON object holding `ok`, `time` (virtual seconds) and `scene` (the current scene's qualified
/// class name), and what the command reports. Coordinates are design units. Errors that the
/// application catches while it is driven are logged as events and fail the run.
class Driver {
    friend class Monkey;  // Plays through the driver's touches, keys and steps.

public:
    explicit Driver(const DriveOptions& options, std::optional<velbric::core::GameClass> game = std::nullopt);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// Runs one command line and answers it.
    nlohmann::ordered_json command(std::string_view line);
    /// Answers every line of `in` on `out`, one line each; returns the exit status.
    int serve(std::istream& in, std::ostream& out);

    /// 0 when every command succeeded and the application caught no error, else 1.
    [[nodiscard]] int exitStatus() const;

    [[nodiscard]] platform::headless::HeadlessDevice& device() { return _device; }
    [[nodiscard]] Program& program() { return *_program; }

    /// Virtual seconds that start-up may take before the driver gives up on it.
    static constexpr double kStartUpLimit = 10;
    /// Real seconds that `open` waits for a unit's download and unpacking.
    static constexpr int kInstallLimit = 120;

private:
    using Args = std::vector<std::string_view>;
    struct Command;
    static const std::vector<Command>& commands();

    void wait(const Args& args, nlohmann::ordered_json& answer);
    void tap(const Args& args, nlohmann::ordered_json& answer);
    void drag(const Args& args, nlohmann::ordered_json& answer);
    void down(const Args& args, nlohmann::ordered_json& answer);
    void move(const Args& args, nlohmann::ordered_json& answer);
    void up(const Args& args, nlohmann::ordered_json& answer);
    void key(const Args& args, nlohmann::ordered_json& answer);
    void background(const Args& args, nlohmann::ordered_json& answer);
    void foreground(const Args& args, nlohmann::ordered_json& answer);
    void shot(const Args& args, nlohmann::ordered_json& answer);
    void stats(const Args& args, nlohmann::ordered_json& answer);
    void log(const Args& args, nlohmann::ordered_json& answer);
    void tree(const Args& args, nlohmann::ordered_json& answer);
    void open(const Args& args, nlohmann::ordered_json& answer);
    void answer(const Args& args, nlohmann::ordered_json& answer);
    void monkey(const Args& args, nlohmann::ordered_json& answer);
    /// Installs unit `unit` through the launcher's installer unless it is in already.
    void install(int unit);

    void tapNode(std::string_view path, nlohmann::ordered_json& answer);
    [[nodiscard]] velbric::core::Scene& scene() const;
    /// A node by its path from the scene (ids joined by dots) or by "@tag".
    [[nodiscard]] base::Ref<velbric::core::Node> findNode(std::string_view path) const;

    void steps(int count);
    /// A touch at a design point, and one at a screen point in pixels; each runs one step.
    void touch(int id, platform::TouchPhase phase, float x, float y);
    void touchAt(int id, platform::TouchPhase phase, float x, float y);
    void record(std::string_view kind, std::string_view id);

    platform::headless::HeadlessDevice _device;
    std::unique_ptr<Program> _program;
    std::unique_ptr<TimedApplication> _timed;
    std::map<int, std::pair<float, float>> _down;  // Touches held down, at their design points.
    nlohmann::ordered_json _events = nlohmann::ordered_json::array();
    std::uint64_t _seed = 1;
    int _monkeys = 0;                  // Monkey runs so far.
    std::vector<std::string> _opened;  // The arguments of the last `open`, and the scene it reached.
    std::string _openedScene;
    std::int64_t _errorsBefore = 0;
    int _failed = 0;
    // The painter's counts of frames and pixels drawn at the last `stats`.
    const void* _statsPainter = nullptr;
    std::int64_t _statsFrames = 0;
    std::int64_t _statsPixels = 0;
};

}  // namespace app::drive
