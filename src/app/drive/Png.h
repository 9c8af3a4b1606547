#pragma once

#include <string>

#include "platform/Device.h"

namespace app::drive {

/// Writes RGBA pixels to a PNG file through Cairo. Throws `base::Error` when it cannot.
void writePng(const platform::Pixels& pixels, const std::string& path);

}  // namespace app::drive
