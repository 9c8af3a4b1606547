#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <string>
#include <string_view>

#include "velbric/core/Scene.h"

namespace velbric::core {

/// The engine's debug overlay: a statistics line and a log of up to 20 text blocks above the
/// current scene. Only `Game::enableDebug` switches it on, which the application never calls;
/// while it is off every call returns at once, but errors handed to it still reach standard
/// error (as caught errors, counted) so that none goes unseen. One instance, made on first use.
class DebugScene : public Scene {
    VELBRIC_NODE(DebugScene, "velbric.core::DebugScene")
public:
    static constexpr int MAX_BLOCKS = 20;
    static constexpr std::uint32_t COLOR_1 = 0xFFFFFF;
    static constexpr std::uint32_t COLOR_2 = 0xC0C0C0;
    static constexpr std::uint32_t COLOR_WARNING = 0xFFFF00;
    static constexpr std::uint32_t COLOR_ERROR = 0xFF0000;
    static constexpr std::uint32_t COLOR_TEST = 0xFF00FF;

    struct Block {
        std::string text;
        std::uint32_t color;
    };

    DebugScene() = default;
    [[nodiscard]] static DebugScene& instance();

    /// Engine-internal: builds the overlay once in that mode (1 full, any other value the
    /// version-and-errors overlay); later calls do nothing.
    void enable(unsigned debugMode, std::string_view version);
    [[nodiscard]] unsigned mode() const { return _mode; }

    void info(std::string_view text);
    void warning(std::string_view text, const std::exception* error = nullptr);
    void error(std::string_view text, const std::exception* error = nullptr);
    void startTest(double nowMs);
    void stopTest(double nowMs);

    [[nodiscard]] const std::deque<Block>& blocks() const { return _blocks; }
    [[nodiscard]] const std::string& version() const { return _version; }

    /// Groups of three digits from the right joined by `separator`, padded left with spaces.
    [[nodiscard]] static std::string formatNumber(std::int64_t value, std::string_view separator, int width);

private:
    void addBlock(const std::string& text, std::uint32_t color);

    unsigned _mode = 0;
    std::string _version;
    std::deque<Block> _blocks;
    std::int64_t _added = 0;
    std::string _lastText;
    int _repeats = 0;
    double _testStart = 0;
};

}  // namespace velbric::core
