/*
 * Finds the five tabs and their optional buttons by tag once, then lets a single index decide
 * which tab is visible and which button looks selected. A tap enters through onActionEvent, passes
 * to selectTab and ends in show, which alone writes that index. Until setData has run, tabAt and
 * everything built on it throw. The editor is reached through a weak reference and told of a
 * change only while that still yields it.
 */
#include "units/shared/storymaker/dock/Dock.h"

#include <string>

#include "base/Error.h"
#include "units/shared/storymaker/Editor.h"
#include "units/shared/storymaker/dock/DrawTab.h"
#include "units/shared/storymaker/dock/MicTab.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::shared::storymaker::dock {

void Dock::setData(Editor& editor, data::StoryMakerExtendedData& data)
{
    _editor = base::Weak<Editor>(&editor);
    for (int i = 0; i < kTabCount; ++i) {
        const auto a = static_cast<std::size_t>(i);
        base::Ref<Tab> tab = byTag<Tab>(kTagsA.at(a));
        std::string_view tag = kTagsA.at(a);
        // The tag that matched is kept, so the button comes from the same edition: "tab_friends"
        // leads to "tab_friends_button".
        if (!tab) {
            tab = byTag<Tab>(kTagsB.at(a));
            tag = kTagsB.at(a);
        }
        if (!tab) {
            throw base::Error("Dock.setData(): tab missing - " + std::string(kTagsA.at(a)) + " or " +
                              std::string(kTagsB.at(a)));
        }
        _tabs.at(a) = tab;
        _buttons.at(a) = byTag<velbric::ui::Button>(std::string(tag) + "_button");
        if (_buttons.at(a)) {
            _buttons.at(a)->setActionListener(this);
        }
    }
    // A separate loop, so that a missing tab throws before any tab has been set up.
    for (const base::Ref<Tab>& tab : _tabs) {
        tab->setData(editor, data);
    }
    // Not selectTab: on the first call _selected is still -1, and looking up the previous tab
    // would throw.
    show(FIRST_STICKERS);
}

void Dock::update(double elapsed)
{
    for (const base::Ref<Tab>& tab : _tabs) {
        if (tab) {
            tab->update(elapsed);
        }
    }
}

void Dock::selectTab(int index)
{
    if (index == _selected || index < 0 || index >= kTabCount) {
        return;
    }
    // Taken before show overwrites _selected, since the editor needs both the old and the new tab.
    Tab& previous = getSelectedTab();
    show(index);
    if (Editor* editor = _editor.peek()) {
        editor->onTabSelected(getSelectedTab(), previous);
    }
}

Tab& Dock::getSelectedTab() const
{
    return tabAt(_selected);
}

Tab& Dock::tabAt(int index) const
{
    if (index < 0 || index >= kTabCount || !_tabs.at(static_cast<std::size_t>(index))) {
        throw base::RangeError("Dock.tabAt(): no tab - " + std::to_string(index));
    }
    return *_tabs.at(static_cast<std::size_t>(index));
}

MicTab& Dock::micTab() const
{
    // A reference cast, so a tab of another class under this tag throws std::bad_cast.
    return dynamic_cast<MicTab&>(tabAt(MIC));
}

DrawTab& Dock::drawTab() const
{
    return dynamic_cast<DrawTab&>(tabAt(DRAW));
}

velbric::ui::Button* Dock::buttonAt(int index) const
{
    if (index < 0 || index >= kTabCount) {
        return nullptr;
    }
    return _buttons.at(static_cast<std::size_t>(index)).get();
}

void Dock::onActionEvent(const velbric::ui::ActionEvent& event)
{
    for (int i = 0; i < kTabCount; ++i) {
        // Missing buttons leave null slots, which an event without a button would otherwise match.
        if (event.button() != nullptr && event.button() == _buttons.at(static_cast<std::size_t>(i)).get()) {
            selectTab(i);
            show(_selected);  // A tap on the selected tab's button keeps it selected.
            return;
        }
    }
}

void Dock::show(int index)
{
    _selected = index;
    for (int i = 0; i < kTabCount; ++i) {
        const auto a = static_cast<std::size_t>(i);
        if (_tabs.at(a)) {
            _tabs.at(a)->setVisible(i == index);
        }
        if (_buttons.at(a)) {
            _buttons.at(a)->setSelected(i == index);
        }
    }
}

}  // namespace units::shared::storymaker::dock
