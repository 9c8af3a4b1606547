#pragma once

#include <initializer_list>
#include <string_view>

#include "base/Ref.h"

namespace render {
class Texture;
}
namespace velbric::core {
class Node;
}
namespace velbric::display {
class BitmapData;
}

namespace units::unit4::journal {

/// What the journal's screens share in showing their nodes and the child's snapshots.
class JournalUtil {
public:
    /// Shows every node of `shown` and hides every node of `hidden`.
    static void nodesVisibility(std::initializer_list<velbric::core::Node*> shown,
                                std::initializer_list<velbric::core::Node*> hidden = {});
    /// A texture of a snapshot's pixels, of its own: the node that shows it may release it.
    [[nodiscard]] static base::Ref<render::Texture> photoTexture(const velbric::display::BitmapData& photo);
    /// Which of three lines comes next for the run-wide record `name`: 0 to 2 in turn, from a
    /// random one the first time in the run.
    [[nodiscard]] static unsigned nextOfThree(std::string_view name);
};

}  // namespace units::unit4::journal
