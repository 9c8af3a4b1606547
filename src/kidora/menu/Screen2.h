#pragma once

#include "base/Object.h"
#include "kidora/menu/MenuData.h"

namespace velbric::core {
class Game;
}

namespace kidora::menu {

class Menu;

/// The catalogue's information page, right of the first: what Kidora is on the left and the
/// titles of its English and maths units on the right, placed for the screen's width. It only
/// shows words; swipes on it turn the pages. Made once by the catalogue scene, which owns it.
class Screen2 : public base::Object {
public:
    using Page = menudata_layouts::layout_S_main_S_screens_S_screen2;

    Screen2(Page& screen, unsigned screenWidth, unsigned screenHeight, Menu& menu, velbric::core::Game& game);
};

}  // namespace kidora::menu
