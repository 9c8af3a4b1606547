/*
 * Works out the grid of a tally from its count alone: `forCount` picks columns and scale, and
 * `place` turns an index into a point on that grid.
 */
#include "units/shared/game/TallyWall.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace units::shared::game {

TallyWall TallyWall::forCount(int count, float tile, float gap)
{
    int columns = kColumns;
    // For 30 finds, 5 x 5 = 25 is too few and 6 x 6 = 36 is enough, so the wall is 6 wide.
    while (columns < kMostColumns && columns * columns < count) {
        ++columns;
    }
    return {.columns = columns, .scale = scaleFor(columns), .tile = tile, .gap = gap};
}

float TallyWall::scaleFor(int columns)
{
    static constexpr std::array<float, kMostColumns - kColumns + 1> kScales{1.0F,  0.9F, 0.78F, 0.67F,
                                                                            0.58F, 0.5F, 0.45F};
    const int at = std::clamp(columns, kColumns, kMostColumns) - kColumns;
    return kScales.at(static_cast<std::size_t>(at));
}

int TallyWall::shown(int count)
{
    return std::clamp(count, 0, kMostColumns * kMostColumns);
}

velbric::display::Point TallyWall::place(int index) const
{
    const float pitch = (tile + gap) * scale;
    const int row = index / columns;
    const int column = index % columns;
    // The half moves from a cell's corner to its centre: at full size index 7 is row 1, column 2,
    // at (260, 156).
    return {pitch * (static_cast<float>(column) + 0.5F), pitch * (static_cast<float>(row) + 0.5F)};
}

std::string TallyWall::countLine(int count, const std::string& prefix, const std::string& more, int most)
{
    if (count > most) {
        return more;
    }
    return fmt::format("{}{:02d}", prefix, std::max(0, count));
}

}  // namespace units::shared::game
