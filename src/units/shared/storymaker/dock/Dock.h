#pragma once

#include <array>
#include <string_view>

#include "base/Ref.h"
#include "units/shared/storymaker/dock/Tab.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/Button.h"

namespace units::shared::storymaker::dock {

class MicTab;
class DrawTab;

/// The editor's dock along the bottom of the page: five tabs (two sticker strips, the places
/// strip, recording, drawing) and a button for each. Exactly one tab shows at a time, its button
/// in its selected picture; a tap on a button selects its tab and tells the editor. The scene
/// file makes the dock with its tabs and buttons as part of the editor layout; the editor owns
/// the layout.
class Dock : public velbric::core::NodeGroup, public velbric::ui::ActionListener {
    VELBRIC_NODE(Dock, "units.shared.storymaker.dock::Dock")
public:
    static constexpr int kTabCount = 5;
    /// Tab indexes: the first and second sticker tabs, places, recording, drawing.
    static constexpr int FIRST_STICKERS = 0;
    static constexpr int SECOND_STICKERS = 1;
    static constexpr int PLACES = 2;
    static constexpr int MIC = 3;
    static constexpr int DRAW = 4;
    /// The tabs' tags by index: edition A, edition B.
    static constexpr std::array<std::string_view, kTabCount> kTagsA{"tab_characters", "tab_props", "tab_backgrounds",
                                                                    "tab_mic", "tab_draw"};
    static constexpr std::array<std::string_view, kTabCount> kTagsB{"tab_friends", "tab_things", "tab_places",
                                                                    "tab_mic", "tab_draw"};

    Dock() = default;

    /// Finds the tabs and their buttons, sets every tab up and shows the first one (without
    /// telling the editor). Throws when a tab is missing.
    void setData(Editor& editor, data::StoryMakerExtendedData& data);
    /// Every tab's update, the hidden ones too.
    void update(double elapsed);
    /// Makes tab `index` the selected one and tells the editor; nothing when it is already.
    void selectTab(int index);
    /// The selected tab; never none after `setData`.
    [[nodiscard]] Tab& getSelectedTab() const;
    [[nodiscard]] int selectedIndex() const { return _selected; }
    [[nodiscard]] Tab& tabAt(int index) const;
    [[nodiscard]] MicTab& micTab() const;
    [[nodiscard]] DrawTab& drawTab() const;
    /// The button of tab `index`, or none when the layout has none.
    [[nodiscard]] velbric::ui::Button* buttonAt(int index) const;

    void onActionEvent(const velbric::ui::ActionEvent& event) override;

private:
    void show(int index);

    base::Weak<Editor> _editor;
    std::array<base::Ref<Tab>, kTabCount> _tabs;
    std::array<base::Ref<velbric::ui::Button>, kTabCount> _buttons;
    int _selected = -1;
};

}  // namespace units::shared::storymaker::dock
