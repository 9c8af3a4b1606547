#pragma once

#include <string>
#include <string_view>

#include "base/Error.h"
#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared {

/// The child of `group` with `id`, as `T`: a screen that cannot stand without it fails at once,
/// naming `where` and the id, rather than later on an empty node.
template <class T>
[[nodiscard]] base::Ref<T> requiredChild(velbric::core::NodeGroup& group, std::string_view id, std::string_view where)
{
    auto node = base::cast<T>(group.getNodeById(id));
    if (!node) {
        throw base::NullReference(where, "Screen without node", std::string(id));
    }
    return node;
}

}  // namespace units::shared
