#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// One GPU profile name and the GL ES version that the devices ask for it.
struct GlProfile {
    std::string_view name;
    int major = 2;
    int minor = 0;
};

/// The six profiles, best first: the order in which start-up tries them.
inline constexpr std::array kGlProfiles{
    GlProfile{.name = "standardExtended", .major = 3, .minor = 2},
    GlProfile{.name = "standard", .major = 3, .minor = 1},
    GlProfile{.name = "standardConstrained", .major = 3, .minor = 0},
    GlProfile{.name = "baselineExtended", .major = 2, .minor = 0},
    GlProfile{.name = "baseline", .major = 2, .minor = 0},
    GlProfile{.name = "baselineConstrained", .major = 2, .minor = 0},
};

/// The profile of that name, if it is one of the six.
[[nodiscard]] std::optional<GlProfile> glProfile(std::string_view name) noexcept;

/// Whether a GL renderer string names a software rasteriser (llvmpipe, softpipe, swrast).
[[nodiscard]] bool isSoftwareRenderer(std::string_view renderer);

/// The driver information of a context: "Software (...)" or "Hardware (...)" with the renderer
/// and version strings, so that a test for "Software" finds software rasterisers.
[[nodiscard]] std::string describeDriver(std::string_view renderer, std::string_view version);

}  // namespace platform
