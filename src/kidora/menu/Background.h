#pragma once

#include "base/Object.h"
#include "kidora/menu/MenuData.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::core {
class Game;
}

namespace kidora::menu {

class Menu;

/// The catalogue's backdrop: the pattern tiled over the whole screen, the logo at the top right
/// and the two page arrows at the screen's edges. Owned by the catalogue scene.
class Background : public base::Object, public velbric::ui::ActionListener {
public:
    Background(menudata_layouts::layout_S_main& main, unsigned screenWidth, unsigned screenHeight, Menu& menu,
               velbric::core::Game& game);

    /// An arrow: one page toward page 1 (left) or toward page 3 and on to page 1 (right).
    void onActionEvent(const velbric::ui::ActionEvent& event) override;

private:
    base::Weak<menudata_layouts::layout_S_main> _main;
    base::Weak<Menu> _menu;
};

}  // namespace kidora::menu
