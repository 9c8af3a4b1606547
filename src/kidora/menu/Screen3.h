#pragma once

#include "base/Object.h"
#include "kidora/menu/MenuData.h"

namespace velbric::core {
class Game;
}

namespace kidora::menu {

class Menu;

/// The catalogue's skills page, right of the information page: the title in the middle, the
/// cognitive skills on the left and the transversal ones on the right, placed for the screen's
/// width. It only shows words; swipes on it turn the pages. Made once by the catalogue scene.
class Screen3 : public base::Object {
public:
    using Page = menudata_layouts::layout_S_main_S_screens_S_screen3;

    Screen3(Page& screen, unsigned screenWidth, unsigned screenHeight, Menu& menu, velbric::core::Game& game);
};

}  // namespace kidora::menu
