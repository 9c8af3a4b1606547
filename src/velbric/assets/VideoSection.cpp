/*
 * Formats a section's fields as text.
 */
#include "velbric/assets/VideoSection.h"

#include <fmt/format.h>

namespace velbric::assets {

std::string VideoSection::toString() const
{
    // Doubled braces are fmt's escape for literal ones.
    return fmt::format("VideoSection{{_name={},_start={},_end={}}}", _name, _start, _end);
}

}  // namespace velbric::assets
