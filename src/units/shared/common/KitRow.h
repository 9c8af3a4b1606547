#pragma once

#include <cstdint>

namespace units::shared::common {

/// How a script takes the point of a target's bounds that the hand or a moved node glides onto:
/// exactly, or in whole design units (the near edge cut toward zero, then the aligned point).
enum class Aim : std::uint8_t { Exact, WholeUnits };

/// What sets one unit's common kit apart from the other units'. Every unit has the default row
/// unless its Kit.h adds its own, once, at start-up.
struct KitRow {
    /// How the scripts of the unit's scenes aim the hand and `moveTo`.
    Aim handAim = Aim::Exact;
};

/// Makes `row` unit `unit`'s row (replacing one added before); returns true, so that a unit's
/// header can add it as it is read at start-up.
bool addKitRow(int unit, KitRow row);
/// Unit `unit`'s row: the one it added, else the default.
[[nodiscard]] const KitRow& kitRow(int unit);

}  // namespace units::shared::common
