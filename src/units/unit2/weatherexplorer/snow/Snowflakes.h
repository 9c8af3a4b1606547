#pragma once

#include <vector>

#include "base/Ref.h"
#include "units/shared/FallingOverlay.h"

namespace render {
class Texture;
}
namespace velbric::core {
class Node;
}

namespace units::unit2::weatherexplorer::snow {

/// The explorer's five snowflakes: six-armed white stars of five designs, drawn once into one
/// strip of pictures so that a whole snowfall shares one texture and draws at once.
class Snowflakes {
public:
    static constexpr int kDesigns = 5;
    static constexpr int kSize = 36;  ///< Design units across a flake.

    /// The strip of the five designs, side by side.
    [[nodiscard]] static base::Ref<render::Texture> strip();
    /// The five pictures for one flake, centred on the flake's place, each a region of `strip`.
    [[nodiscard]] static std::vector<base::Ref<velbric::core::Node>> pictures(const base::Ref<render::Texture>& strip);
    /// A snowfall of 75 flakes over the screen.
    [[nodiscard]] static base::Ref<shared::FallingOverlay> snowfall();
    /// How much of pixel (x, y) of a flake of `design` is covered, 0 to 1 (for the strip).
    [[nodiscard]] static float coverage(int design, float x, float y);
};

}  // namespace units::unit2::weatherexplorer::snow
