#pragma once

#include <string_view>

#include "base/Ref.h"

namespace velbric::core {
class Node;
}

namespace units::shared::menu {

class Menu;

/// The journal's erase on the grown-ups' side: the trash button asks in a popup, cancel closes
/// it, and confirm erases the unit's journal folder and says so, or, when the folder is still
/// there, closes the popup and says on standard error that it could not. Owned by the menu; a
/// unit without a journal popup or folder ignores the buttons.
class JournalErase {
public:
    explicit JournalErase(Menu& menu) : _menu(menu) {}

    /// The layout's "journal_popup", hidden until the trash button asks.
    void setPopup(base::Ref<velbric::core::Node> popup);
    /// "journal_trash", "journal_confirm" or "journal_cancel".
    void press(std::string_view tag);

private:
    Menu& _menu;
    base::Ref<velbric::core::Node> _popup;
};

}  // namespace units::shared::menu
