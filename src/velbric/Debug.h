#pragma once

#include <exception>
#include <string_view>

namespace velbric {

/// The static debug facade. Code everywhere logs through it and tests its modes to open
/// debug-only branches; its mode is never set, so every test is false and every call does nothing.
class Debug {
public:
    static void init() {}
    static void info(std::string_view /*text*/) {}
    static void warning(std::string_view /*text*/, const std::exception* /*error*/ = nullptr) {}
    static void error(std::string_view /*text*/, const std::exception* /*error*/ = nullptr) {}
    static void startTest() {}
    static void stopTest() {}
    [[nodiscard]] static bool enabled() { return mode() > 0; }
    [[nodiscard]] static bool velbric() { return mode() == 1; }
    [[nodiscard]] static bool qorv() { return mode() == 2; }
    [[nodiscard]] static int mode() { return 0; }
};

}  // namespace velbric
