#pragma once

#include <array>

#include "base/Object.h"
#include "kidora/menu/MenuData.h"
#include "velbric/core/TouchListener.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::core {
class Game;
}

namespace kidora::menu {

class Menu;

/// The parental gate before a unit is removed: over the dimmed catalogue, a multiplication of
/// two digits and five numbered answers. The right one removes the unit; a wrong one, or a touch
/// outside the panel, closes the panel and keeps it. There is no second try: the next UNINSTALL
/// asks a new question. Owned by the catalogue scene.
class ScreenParental : public base::Object, public velbric::ui::ActionListener, public velbric::core::TouchListener {
public:
    using Panel = menudata_layouts::layout_S_main_S_parental;
    static constexpr int kAnswers = 5;

    ScreenParental(menudata_layouts::layout_S_main& main, unsigned screenWidth, unsigned screenHeight, Menu& menu,
                   velbric::core::Game& game);

    /// Asks a new question for removing `appIndex`.
    void openScreen(int appIndex);
    [[nodiscard]] bool open() const { return _open; }
    /// The slot (1 to 5) of the right answer, and the five numbers shown, for the question on show.
    [[nodiscard]] int parentalIndex() const { return _parentalIndex; }
    [[nodiscard]] const std::array<int, kAnswers>& shown() const { return _shown; }

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

private:
    void closeScreen();

    base::Weak<menudata_layouts::layout_S_main> _main;
    base::Weak<Menu> _menu;
    int _parentalIndex = 0;
    int _appIndex = -1;
    std::array<int, kAnswers> _shown{};
    bool _open = false;
};

}  // namespace kidora::menu
