#pragma once

#include <string>

#include "velbric/display/Geometry.h"

namespace units::shared::game {

/// Where the pictures of a tally go: a wall built from the bottom row up, `columns` wide, so that
/// 25 finds make a 5 x 5 wall; and the line that speaks the count.
struct TallyWall {
    int columns = 5;
    float pitchX = 100;
    float pitchY = 100;
    int rows = 5;  ///< rows shown; finds beyond them stack on the top row

    /// The centre of the picture at `index` (0 first) in the wall's space, whose origin is the
    /// top-left corner of the wall.
    [[nodiscard]] velbric::display::Point place(int index) const;

    /// The id of the count line for `count` finds: "<prefix>00" to "<prefix>50", or `more` above.
    [[nodiscard]] static std::string countLine(int count, const std::string& prefix, const std::string& more);
};

}  // namespace units::shared::game
