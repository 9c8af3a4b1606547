#include "units/shared/common/CommonLayout.h"

#include <string>

#include "base/Error.h"
#include "velbric/core/Game.h"

namespace units::shared::common {

namespace {

/// The first direct child of `group` with the id `id` (copies carry "#<n>" after it), typed; none
/// when it is missing, a type error when it is of another class than the overlay needs.
template <class T>
base::Ref<T> bindChild(const velbric::core::NodeGroup& group, std::string_view id)
{
    auto node = group.getNodeById(id);
    auto typed = base::cast<T>(node);
    if (node && !typed) {
        throw base::Error("CommonLayout.duplicateProperties()", "Child of another class",
                          std::string(id) + " is " + std::string(node->className()));
    }
    return typed;
}

}  // namespace

void CommonLayout::setMode(std::int32_t mode)
{
    const auto* game = velbric::core::Game::instance();
    const bool spanish = game != nullptr && game->locale() == "es";
    if (_hand) {
        _hand->setVisible((mode & MODE_HAND) != 0);
    }
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        if (const auto& b = _buttons[i]) {
            b->setVisible((mode & kButtons[i].bit) != 0);
            if (kButtons[i].locale) {
                b->setSelected(spanish);
            }
        }
    }
}

void CommonLayout::duplicateProperties(velbric::core::Node& copy) const
{
    NodeGroup::duplicateProperties(copy);
    auto& self = static_cast<CommonLayout&>(copy);
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        self._buttons[i] = bindChild<velbric::ui::Button>(self, kButtons[i].id);
    }
    self._hand = bindChild<velbric::ui::AnimationNode>(self, "hand");
}

void CommonLayout::onNodeRemoved(velbric::core::Node& child)
{
    if (_hand.get() == &child) {
        _hand = nullptr;
    }
    for (auto& b : _buttons) {
        if (b.get() == &child) {
            b = nullptr;
        }
    }
}

}  // namespace units::shared::common
