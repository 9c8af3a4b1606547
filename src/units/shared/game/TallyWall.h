#pragma once

#include <string>

#include "velbric/display/Geometry.h"

namespace units::shared::game {

/// Where the pictures of a tally go: rows from the top down, left to right. Up to 25 finds make a
/// wall 5 wide at full size; more finds widen it to the square root of their number, rounded up,
/// with smaller pictures, up to 11 x 11 at 0.45; finds beyond 121 are counted but not shown. The
/// gap shrinks with the pictures, so that every wall fits in the square of the 5 x 5 one.
struct TallyWall {
    static constexpr int kColumns = 5;
    static constexpr int kMostColumns = 11;

    int columns = kColumns;
    float scale = 1;
    float tile = 94;  ///< a picture's side at full size
    float gap = 10;   ///< between two pictures at full size

    /// The wall for `count` finds: its columns and its pictures' scale.
    [[nodiscard]] static TallyWall forCount(int count, float tile = 94, float gap = 10);
    /// The scale of the pictures on a wall `columns` wide (5 to 11).
    [[nodiscard]] static float scaleFor(int columns);
    /// How many of `count` finds the wall shows.
    [[nodiscard]] static int shown(int count);

    /// The centre of the picture at `index` (0 first) in the wall's space, whose origin is the
    /// top-left corner of the wall.
    [[nodiscard]] velbric::display::Point place(int index) const;

    /// The id of the count line for `count` finds: "<prefix>00" to "<prefix><most>" (two digits at
    /// least), or `more` above `most`, for a game whose lines count less far.
    [[nodiscard]] static std::string countLine(int count, const std::string& prefix, const std::string& more,
                                               int most = 50);
};

}  // namespace units::shared::game
