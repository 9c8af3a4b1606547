#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "velbric/assets/Animation.h"

namespace units::unit10::activity {

/// One stamp of a canvas: its picture (whose id the canvases file keeps) and its centre in design
/// units. Plain data, made by the canvas and by reading the file.
struct PatternData {
    base::Ref<velbric::assets::Animation> animation;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

}  // namespace units::unit10::activity
