#pragma once

#include <functional>
#include <string>

namespace velbric::tools {

/// The two texts of the launcher that the engine shows in its alerts (the camera node's and the
/// PDF viewer's). The launcher hands them in at start-up; until then they read in English.
class EngineTexts {
public:
    EngineTexts() = delete;
    static inline std::function<std::string()> noFrontalCamera = [] {
        return std::string("A front camera is required for this activity");
    };
    static inline std::function<std::string()> notAvailable = [] {
        return std::string("This option is not available");
    };
};

}  // namespace velbric::tools
