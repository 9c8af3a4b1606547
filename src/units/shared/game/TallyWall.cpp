#include "units/shared/game/TallyWall.h"

#include <fmt/format.h>

#include <algorithm>

namespace units::shared::game {

velbric::display::Point TallyWall::place(int index) const
{
    const int row = std::min(index / columns, rows - 1);
    const int column = index % columns;
    return {pitchX * (static_cast<float>(column) + 0.5F), pitchY * (static_cast<float>(rows - 1 - row) + 0.5F)};
}

std::string TallyWall::countLine(int count, const std::string& prefix, const std::string& more)
{
    if (count > 50) {
        return more;
    }
    return fmt::format("{}{:02d}", prefix, std::max(0, count));
}

}  // namespace units::shared::game
