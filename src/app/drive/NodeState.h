#pragma once

#include <optional>
#include <string>
#include <utility>

namespace velbric::core {
class Node;
}

namespace app::drive {

/// What a node shows that the driver reports: a label's text, a button's or an animation's
/// state, as a field name ("text" or "state") and its value; none for other nodes.
[[nodiscard]] std::optional<std::pair<const char*, std::string>> nodeState(const velbric::core::Node& node);

}  // namespace app::drive
