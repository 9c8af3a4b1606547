#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace velbric::core {
class Node;
}

namespace app::drive {

class Driver;

/// A toddler on the current screen, for the driver's `monkey S`: bursts of fast taps, half on
/// what can be touched and half anywhere, drags, two fingers at once, pauses, Back, and trips to
/// the background. It plays every scene of the activity it started in (a story maker's shelf and
/// editor as well as its first scene; when it starts on the splash, the screen that follows it);
/// when a touch leads out of that activity, it goes back to the start screen (by the `open` that
/// reached it, or to the catalogue). It answers alerts with
/// their first button, and gives up when for `kDeadTime` nothing that it does changes anything,
/// or when the loading screen has stood for `kLoadingTime` (a load that never ends, or one that a
/// screen forgot while it went elsewhere).
/// Its choices come from its own seeded numbers, so a run with one seed repeats exactly. The
/// driver makes one for each command and plays through it.
class Monkey {
public:
    /// Simulated seconds in which nothing changed that make a screen a dead end.
    static constexpr double kDeadTime = 90;
    /// Simulated seconds of the loading screen that make a screen hang: every load here is local.
    static constexpr double kLoadingTime = 10;
    /// Simulated seconds out of the activity (its fades included) before the start screen is reopened.
    static constexpr double kAwayTime = 2;

    Monkey(Driver& driver, std::uint64_t seed);

    /// Plays `seconds` of simulated time, or until the screen is a dead end or the application
    /// ends, and fills in the command's answer. False when the run failed; `answer["error"]`
    /// says why.
    bool run(double seconds, nlohmann::ordered_json& answer);

private:
    enum class Gesture : std::uint8_t { TapButton, TapAnywhere, Drag, TwoFingers, Pause, Back, Background };

    [[nodiscard]] std::uint64_t next();
    /// A number from `low` to `high`.
    [[nodiscard]] double between(double low, double high);
    [[nodiscard]] int below(int count);
    [[nodiscard]] Gesture choose();

    void play(Gesture gesture);
    void tapBurst(bool onButton);
    void drag();
    void twoFingers();
    void hold(double seconds);
    /// A point on the screen, in pixels: inside a touchable node's bounds, or anywhere.
    [[nodiscard]] std::pair<float, float> point(bool onButton);
    /// Touchable nodes on screen, as their bounds in pixels.
    [[nodiscard]] std::vector<std::vector<float>> buttons() const;
    [[nodiscard]] std::uint64_t signature() const;

    void answerAlerts();
    /// Brings the child back to the start screen once it has been away for `kAwayTime`.
    void comeBack();

    Driver& _driver;
    std::uint64_t _state;
    std::string _home;
    std::optional<double> _awaySince;
    std::string _did;  // The gesture under way, for the answer's trail.
    nlohmann::ordered_json _trail = nlohmann::ordered_json::array();
    nlohmann::ordered_json _faults = nlohmann::ordered_json::array();
    int _reopened = 0;
    int _alerts = 0;
    int _buttonTaps = 0;
};

}  // namespace app::drive
