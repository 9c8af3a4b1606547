/*
 * Drops trailing characters coded 32 or lower; a last one at x 40 with advance 8 then gives width
 * 48.
 */
#include "velbric/assets/TextLine.h"

namespace velbric::assets {

void TextLine::trim()
{
    while (!chars.empty() && chars.back().code <= 32) {
        chars.pop_back();
    }
    width = chars.empty() ? 0 : chars.back().x + chars.back().width;
}

}  // namespace velbric::assets
