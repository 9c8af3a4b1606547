#pragma once

// What the story maker's play-through tests do with their fingers and ears on the driver.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "app/drive/Driver.h"
#include "velbric/core/Node.h"

namespace storymaker_testing {

/// Runs one driver command, which must succeed.
inline nlohmann::ordered_json run(app::drive::Driver& driver, const std::string& line)
{
    auto answer = driver.command(line);
    EXPECT_EQ(answer["ok"], true) << line << ": " << answer.dump();
    return answer;
}

/// A finger down at the first point, moved through the others a frame apart, then lifted.
inline void stroke(app::drive::Driver& driver, std::initializer_list<std::pair<float, float>> points)
{
    bool first = true;
    for (auto [x, y] : points) {
        run(driver, (first ? "down 0 " : "move 0 ") + std::to_string(x) + " " + std::to_string(y));
        first = false;
    }
    run(driver, "up 0");
}

/// Whether a sound whose id holds `part` started among a `log` answer's events.
[[nodiscard]] inline bool heard(const nlohmann::ordered_json& log, const std::string& part)
{
    for (const auto& e : log["events"]) {
        if (e["kind"] == "audio" && e["id"].get<std::string>().find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

/// The middle of `node` in the space of `stage` (the scene: design units).
[[nodiscard]] inline std::pair<float, float> centreOf(const velbric::core::Node& node, const velbric::core::Node& stage)
{
    const auto b = node.getBounds(&stage);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

/// The level of the `hz` tone in interleaved stereo frames at `rate` (the left ear): the
/// amplitude a pure tone of that pitch would need to give it, 0 for none.
[[nodiscard]] inline double toneLevel(const std::vector<float>& stereo, double hz, double rate = 44100)
{
    const std::size_t frames = stereo.size() / 2;
    if (frames == 0) {
        return 0;
    }
    const double w = 2 * std::numbers::pi * hz / rate;
    double re = 0;
    double im = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        re += stereo[i * 2] * std::cos(w * static_cast<double>(i));
        im -= stereo[i * 2] * std::sin(w * static_cast<double>(i));
    }
    return 2 * std::hypot(re, im) / static_cast<double>(frames);
}

}  // namespace storymaker_testing
