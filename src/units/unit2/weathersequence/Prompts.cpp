/*
 * Picks the spoken lines for waiting and scoring, and places the tally's lanterns along a curved
 * rope.
 */
#include "units/unit2/weathersequence/Prompts.h"

#include <fmt/format.h>

namespace units::unit2::weathersequence {

namespace {

constexpr int kScoreLines = 50;
constexpr double kLightUpSeconds = 4;

}  // namespace

std::optional<std::string_view> idleLine(int slots, int filled)
{
    if (filled >= slots) {
        return std::nullopt;
    }
    if (filled == 0) {
        return "vo_wb_idle_whathappensfirst";
    }
    // Tested before the count of 1, so a two-slot bridge with one filled asks for the last
    // picture, not the next.
    if (filled == slots - 1) {
        return "vo_wb_idle_whathappenslast";
    }
    return filled == 1 ? "vo_wb_idle_whathappensnext" : "vo_wb_idle_thenwhathappens";
}

std::optional<std::string> scoreLine(int lanterns)
{
    if (lanterns < 0 || lanterns > kScoreLines) {
        return std::nullopt;
    }
    return fmt::format("vo_wb_score_{:02}", lanterns);
}

// A quadratic Bezier curve: t = 0.5 gives (473.75, 257.5).
Spot ropePoint(double t)
{
    const double u = 1 - t;
    auto along = [&](float a, float b, float c) { return static_cast<float>(u * u * a + 2 * u * t * b + t * t * c); };
    return {along(kRopeStart.x, kRopeBend.x, kRopeEnd.x), along(kRopeStart.y, kRopeBend.y, kRopeEnd.y)};
}

std::vector<Lantern> tallyLanterns(int lanterns)
{
    std::vector<Lantern> out;
    for (int i = 1; i <= lanterns; ++i) {
        // Dividing by one more than the count keeps both rope ends free: three lanterns get t =
        // 0.25, 0.5 and 0.75 and light after 1, 2 and 3 s.
        const double t = static_cast<double>(i) / (lanterns + 1);
        out.push_back({.at = ropePoint(t), .lightsAfter = kLightUpSeconds * t});
    }
    return out;
}

}  // namespace units::unit2::weathersequence
