#pragma once

#include <string_view>

#include "velbric/display/Geometry.h"

namespace units::unit9::activity::buildit {

/// The rules by which a toy's pieces go into its places, apart from the scene that plays them.
namespace fitting {

/// A dropped piece goes into a place that it overlaps by at least this much each way.
inline constexpr double kOverlap = 20;

/// The solids a piece may be, in the order its id is searched for them: the first found names it.
enum class Solid { Cone, Cube, Cylinder, Pyramid, Prism, Sphere, None };

/// A place's id up to its first "#" (copies of one place share it).
[[nodiscard]] std::string_view baseId(std::string_view id);
/// Whether the node of that id is a piece (its id holds "2d"), not a place.
[[nodiscard]] bool isPiece(std::string_view id);
/// The solid a piece's id names; None when it names none.
[[nodiscard]] Solid solidOf(std::string_view id);
/// Whether a piece with these bounds overlaps a place with those enough to go in.
[[nodiscard]] bool fits(const velbric::display::Rectangle& piece, const velbric::display::Rectangle& place);

}  // namespace fitting

}  // namespace units::unit9::activity::buildit
