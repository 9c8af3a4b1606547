#pragma once

#include <string_view>

namespace velbric::core {
class Node;
}

namespace units::shared::quiz {

/// The picture a tile's tag names inside a picture tree: the tag is a path of child indices
/// joined by dashes ("2-0-5": the third group's first group's sixth node). Null where the path
/// runs into a node that is not a group.
[[nodiscard]] velbric::core::Node* pictureAt(velbric::core::Node* tree, std::string_view path);

}  // namespace units::shared::quiz
