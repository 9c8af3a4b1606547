/*
 * Formats the metrics as one line of text, where the pixel sizes appear under the labels
 * screenWidth and screenHeight.
 */
#include "velbric/extensions/fullscreen/data/HostAndroidUtilsDisplayMetrics.h"

#include <fmt/format.h>

namespace velbric::extensions::fullscreen::data {

std::string HostAndroidUtilsDisplayMetrics::toString() const
{
    return fmt::format("Density: {}, densityDpi: {}, screenWidth: {}, screenHeight: {}, xdpi: {}, ydpi: {}", _density,
                       _densityDpi, _widthPixels, _heightPixels, _xdpi, _ydpi);
}

}  // namespace velbric::extensions::fullscreen::data
