/*
 * Looks a solid up by its exact tag; an unknown tag throws, so callers may use the returned row of
 * `kSolids` without checking.
 */
#include "units/unit9/activity/shapestickers/Solids.h"

#include <string>

#include "base/Error.h"

namespace units::unit9::activity::shapestickers {

const SolidStickers& solidOf(std::string_view tag)
{
    for (const SolidStickers& s : kSolids) {
        if (s.tag == tag) {
            return s;
        }
    }
    throw base::Error("ShapeStickers", "no stickers for the shape", std::string(tag));
}

}  // namespace units::unit9::activity::shapestickers
