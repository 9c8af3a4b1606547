#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "units/unit2/weathersequence/BlockPlan.h"

namespace units::unit2::weathersequence {

/// What the game asks a waiting child in rounds 2 to 4, by the slots filled one after another
/// from the first: what comes first, next, then, last; none when the bridge is full.
[[nodiscard]] std::optional<std::string_view> idleLine(int slots, int filledFromStart);

/// The line that says how many lanterns the tally holds ("vo_wb_score_07"); none past 50.
[[nodiscard]] std::optional<std::string> scoreLine(int lanterns);

/// The tally's rope: a curve from (62, 125) bent towards (450, 400) to (933, 105).
constexpr Spot kRopeStart{62, 125};
constexpr Spot kRopeBend{450, 400};
constexpr Spot kRopeEnd{933, 105};
/// The point at `t` (0 to 1) along the rope.
[[nodiscard]] Spot ropePoint(double t);
/// Where `lanterns` lanterns hang, evenly along the rope, and the seconds after which each
/// lights up (all within 4 s).
struct Lantern {
    Spot at;
    double lightsAfter = 0;
};
[[nodiscard]] std::vector<Lantern> tallyLanterns(int lanterns);

}  // namespace units::unit2::weathersequence
