#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string_view>

#include "base/Ref.h"
#include "velbric/core/NodeClass.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::shared::common {

/// The overlay of a unit scene's common controls: home, back, help, three skip buttons, four
/// language buttons, the tuning-panel button and the pointing hand, as the layout "all" of the
/// unit's common scene holds them. One call of `setMode` shows exactly the children whose bit is
/// set, so a scene switches its corner buttons with one number whenever its state changes.
///
/// Made by the scene file reader; every unit's `CommonData::layout_all()` hands out a fresh copy,
/// with its children bound, which belongs to the scene that took it (as a child of its tree).
/// The instance that the bindings read stays inside them, its children unbound.
class CommonLayout : public velbric::core::NodeGroup {
    VELBRIC_NODE(CommonLayout, "units.shared.common::CommonLayout")
public:
    static constexpr std::int32_t MODE_NONE = 0;
    static constexpr std::int32_t MODE_HOME = 1;
    static constexpr std::int32_t MODE_BACK = 2;
    static constexpr std::int32_t MODE_HELP = 4;
    static constexpr std::int32_t MODE_HAND = 8;
    static constexpr std::int32_t MODE_SKIP_TOP_LEFT = 16;
    static constexpr std::int32_t MODE_SKIP_TOP_CENTER = 32;
    static constexpr std::int32_t MODE_SKIP_TOP_RIGHT = 64;
    static constexpr std::int32_t MODE_LOCALE_TOP_CENTER = 128;
    static constexpr std::int32_t MODE_LOCALE_BOTTOM_LEFT = 256;
    static constexpr std::int32_t MODE_LOCALE_BOTTOM_CENTER = 512;
    static constexpr std::int32_t MODE_LOCALE_BOTTOM_RIGHT = 1024;
    static constexpr std::int32_t MODE_PROPERTIES = 2048;
    static constexpr std::int32_t MODE_HOME_HELP = 5;
    static constexpr std::int32_t MODE_HOME_LOCALE_HELP = 133;
    static constexpr std::int32_t MODE_BACK_HELP = 6;
    static constexpr std::int32_t MODE_BACK_LOCALE_HELP = 134;
    static constexpr std::int32_t MODE_SKIP = 16;
    static constexpr std::int32_t MODE_SKIP_HAND = 24;
    static constexpr std::int32_t MODE_SKIP_HELP = 20;
    static constexpr std::int32_t MODE_HELP_HAND = 12;

    CommonLayout() = default;

    // The children by id; none when this copy has no such child or it has left the group.
    [[nodiscard]] const base::Ref<velbric::ui::AnimationNode>& hand() const { return _hand; }
    [[nodiscard]] const base::Ref<velbric::ui::Button>& home() const { return button(Home); }
    [[nodiscard]] const base::Ref<velbric::ui::Button>& back() const { return button(Back); }
    [[nodiscard]] const base::Ref<velbric::ui::Button>& help() const { return button(Help); }
    // Named after the children's ids in the scene files.
    // NOLINTBEGIN(readability-identifier-naming)
    [[nodiscard]] const base::Ref<velbric::ui::Button>& skip_top_left() const { return button(SkipTopLeft); }
    [[nodiscard]] const base::Ref<velbric::ui::Button>& skip_top_center() const { return button(SkipTopCenter); }
    [[nodiscard]] const base::Ref<velbric::ui::Button>& skip_top_right() const { return button(SkipTopRight); }
    [[nodiscard]] const base::Ref<velbric::ui::Button>& locale_top_center() const { return button(LocaleTopCenter); }
    [[nodiscard]] const base::Ref<velbric::ui::Button>& locale_bottom_left() const { return button(LocaleBottomLeft); }
    [[nodiscard]] const base::Ref<velbric::ui::Button>& locale_bottom_center() const
    {
        return button(LocaleBottomCenter);
    }
    [[nodiscard]] const base::Ref<velbric::ui::Button>& locale_bottom_right() const
    {
        return button(LocaleBottomRight);
    }
    // NOLINTEND(readability-identifier-naming)
    [[nodiscard]] const base::Ref<velbric::ui::Button>& properties() const { return button(Properties); }

    /// Shows the children whose bit is set in `mode` and hides the others, and marks the four
    /// language buttons selected exactly when the game's locale is "es". Nothing else changes,
    /// and the mode is not kept.
    void setMode(std::int32_t mode);

    /// Gives `listener` to every button of the overlay (of exactly the class `Button`) that has
    /// no action listener yet; a button that has one keeps it.
    template <class T>
    requires std::derived_from<T, base::Object> && std::derived_from<T, velbric::ui::ActionListener>
    void setButtonsListener(T* listener)
    {
        for (auto& node : getNodesByClass<velbric::ui::Button>()) {
            auto& button = static_cast<velbric::ui::Button&>(*node);
            if (button.actionListener() == nullptr) {
                button.setActionListener(listener);
            }
        }
    }

protected:
    void duplicateProperties(velbric::core::Node& copy) const override;
    void onNodeRemoved(velbric::core::Node& child) override;

private:
    enum Slot : std::uint8_t {
        Home,
        Back,
        Help,
        SkipTopLeft,
        SkipTopCenter,
        SkipTopRight,
        LocaleTopCenter,
        LocaleBottomLeft,
        LocaleBottomCenter,
        LocaleBottomRight,
        Properties,
        kSlots
    };
    /// The buttons' ids and mode bits, in the order of the slots.
    struct ButtonRow {
        std::string_view id;
        std::int32_t bit;
        bool locale;
    };
    static constexpr std::array<ButtonRow, kSlots> kButtons{{
        {.id = "home", .bit = MODE_HOME, .locale = false},
        {.id = "back", .bit = MODE_BACK, .locale = false},
        {.id = "help", .bit = MODE_HELP, .locale = false},
        {.id = "skip_top_left", .bit = MODE_SKIP_TOP_LEFT, .locale = false},
        {.id = "skip_top_center", .bit = MODE_SKIP_TOP_CENTER, .locale = false},
        {.id = "skip_top_right", .bit = MODE_SKIP_TOP_RIGHT, .locale = false},
        {.id = "locale_top_center", .bit = MODE_LOCALE_TOP_CENTER, .locale = true},
        {.id = "locale_bottom_left", .bit = MODE_LOCALE_BOTTOM_LEFT, .locale = true},
        {.id = "locale_bottom_center", .bit = MODE_LOCALE_BOTTOM_CENTER, .locale = true},
        {.id = "locale_bottom_right", .bit = MODE_LOCALE_BOTTOM_RIGHT, .locale = true},
        {.id = "properties", .bit = MODE_PROPERTIES, .locale = false},
    }};

    [[nodiscard]] const base::Ref<velbric::ui::Button>& button(Slot slot) const { return _buttons[slot]; }

    base::Ref<velbric::ui::AnimationNode> _hand;
    std::array<base::Ref<velbric::ui::Button>, kSlots> _buttons;
};

/// A fresh copy of the overlay of a unit's kit (its `CommonData`), showing `mode` (home alone
/// unless told), its buttons heard by `listener`; in no group yet.
template <class Kit, class T>
base::Ref<CommonLayout> cornerButtons(const Kit& kit, T* listener, std::int32_t mode = CommonLayout::MODE_HOME)
{
    base::Ref<CommonLayout> overlay = kit.layout_all();
    overlay->setMode(mode);
    overlay->setButtonsListener(listener);
    return overlay;
}

/// The corner buttons of a screen in one call: `cornerButtons` on top of `parent`. Returns the
/// copy, which `parent` holds.
template <class Kit, class T>
base::Ref<CommonLayout> addCornerButtons(const Kit& kit, velbric::core::NodeGroup& parent, T* listener,
                                         std::int32_t mode = CommonLayout::MODE_HOME)
{
    auto overlay = cornerButtons(kit, listener, mode);
    parent.addNode(overlay);
    return overlay;
}

/// Known by its qualified name from the start of the program, before any scene file is read.
inline const bool kCommonLayoutRegistered = (velbric::core::NodeClass::add<CommonLayout>(), true);

}  // namespace units::shared::common
