/*
 * Looks up GL ES profiles by exact name in the fixed table, and tells software renderers from
 * hardware ones by words in the renderer string, which also decides how a driver is described.
 */
#include "platform/GlProfiles.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::optional<GlProfile> glProfile(std::string_view name) noexcept
{
    for (const auto& profile : kGlProfiles) {
        if (profile.name == name) {
            return profile;
        }
    }
    return std::nullopt;
}

bool isSoftwareRenderer(std::string_view renderer)
{
    std::string lower(renderer);
    // The lambda takes an unsigned char because `tolower` is undefined for the negative values a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::string_view word : {"llvmpipe", "softpipe", "swrast", "software"}) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string describeDriver(std::string_view renderer, std::string_view version)
{
    std::string text = isSoftwareRenderer(renderer) ? "Software (" : "Hardware (";
    text.append(renderer).append("; ").append(version).append(")");
    return text;
}

}  // namespace platform
