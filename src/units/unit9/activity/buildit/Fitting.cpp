/*
 * Decides from ids and bounds alone what a node is and whether a drop counts, keeping no state.
 */
#include "units/unit9/activity/buildit/Fitting.h"

#include <algorithm>
#include <array>

namespace units::unit9::activity::buildit::fitting {

std::string_view baseId(std::string_view id)
{
    // Without a "#" the search gives npos and the whole id is returned. The view points into the
    // caller's string.
    return id.substr(0, id.find('#'));
}

bool isPiece(std::string_view id)
{
    return id.find("2d") != std::string_view::npos;
}

Solid solidOf(std::string_view id)
{
    constexpr std::array<std::string_view, 6> kWords{"cone", "cube", "cylinder", "pyramid", "prism", "sphere"};
    for (size_t i = 0; i < kWords.size(); ++i) {
        if (id.find(kWords[i]) != std::string_view::npos) {
            // The index becomes the enum value, so both orders must match.
            return static_cast<Solid>(i);
        }
    }
    return Solid::None;
}

bool fits(const velbric::display::Rectangle& piece, const velbric::display::Rectangle& place)
{
    // Pieces that lie apart give a negative overlap.
    const double wide = std::min(piece.right(), place.right()) - std::max(piece.x, place.x);
    const double high = std::min(piece.bottom(), place.bottom()) - std::max(piece.y, place.y);
    return wide >= kOverlap && high >= kOverlap;
}

}  // namespace units::unit9::activity::buildit::fitting
