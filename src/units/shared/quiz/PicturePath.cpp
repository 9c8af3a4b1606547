/*
 * Finds a node in a tree by following child indices written as text.
 */
#include "units/shared/quiz/PicturePath.h"

#include <string>

#include "velbric/core/NodeGroup.h"

namespace units::shared::quiz {

velbric::core::Node* pictureAt(velbric::core::Node* tree, std::string_view path)
{
    const std::string text(path);
    velbric::core::Node* node = tree;
    std::size_t start = 0;
    while (node != nullptr && start <= text.size()) {
        const std::size_t dash = text.find('-', start);
        auto* group = dynamic_cast<velbric::core::NodeGroup*>(node);
        node = group != nullptr ? &group->getNodeAt(std::stoi(text.substr(start, dash - start))) : nullptr;
        // After the last index start moves past the end, which stops the loop: "2-0-5" is read at
        // 0, 2 and 4, then start is 6.
        start = dash == std::string::npos ? text.size() + 1 : dash + 1;
    }
    return node;
}

}  // namespace units::shared::quiz
