/*
 * Lays out the catalogue's scenery once, in the constructor, and afterwards only answers clicks on
 * the page arrows. Bounds come in design units, are multiplied by the viewport's scale for sums in
 * screen pixels, and the results are divided by it again before a node is placed.
 */
#include "kidora/menu/Background.h"

#include <cmath>

#include "kidora/menu/Menu.h"
#include "velbric/core/Game.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace kidora::menu {

namespace {

constexpr float kLogoMargin = 20;   // Pixels between the logo and the screen's right edge.
constexpr float kArrowMargin = 25;  // Pixels between an arrow and its edge of the screen.

}  // namespace

Background::Background(menudata_layouts::layout_S_main& main, unsigned screenWidth, unsigned screenHeight, Menu& menu,
                       velbric::core::Game& game)
    : _main(base::ref(&main)), _menu(base::ref(&menu))
{
    const auto s = static_cast<float>(game.viewport().scale());
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);

    velbric::core::NodeGroup& background = *main.background();
    velbric::ui::AnimationNode& pattern = *background.byId<velbric::ui::AnimationNode>("pattern");
    const velbric::display::Rectangle tile = pattern.getBounds(&menu);
    // Steps are whole pixels, rounded down, so that neighbouring tiles meet or overlap slightly
    // instead of leaving a gap. A tile of 128.25 pixels steps by 128, and a screen 1000 pixels
    // wide takes 8 columns.
    const float pw = std::floor(tile.width * s);
    const float ph = std::floor(tile.height * s);
    const int columns = static_cast<int>(std::ceil(w / pw));
    const int rows = static_cast<int>(std::ceil(h / ph));
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            if (i == 0 && j == 0) {
                continue;  // The pattern itself.
            }
            base::Ref<velbric::core::Node> copy = pattern.duplicate();
            copy->setPosition(pattern.x() + static_cast<float>(i) * pw / s,
                              pattern.y() + static_cast<float>(j) * ph / s);
            background.addNode(copy);
        }
    }

    velbric::core::Node& logo = *main.logo();
    const velbric::display::Rectangle logoBounds = logo.getBounds(&menu);
    // Taking off the bounds' x allows for a picture that does not start at its node's origin. With
    // w 1024, scale 2 and a logo 100 units wide, the left edge lands at (1024 - 200 - 20) / 2 =
    // 402 units.
    logo.setX(logo.x() - logoBounds.x + (w - logoBounds.width * s - kLogoMargin) / s);

    velbric::ui::Button& left = *main.button_left();
    velbric::ui::Button& right = *main.button_right();
    left.setX(left.x() - left.getBounds(&menu).x + kArrowMargin / s);
    const velbric::display::Rectangle r = right.getBounds(&menu);
    right.setX(right.x() - r.x + (w - r.width * s - kArrowMargin) / s);
    for (velbric::ui::Button* arrow : {&left, &right}) {
        arrow->setTouchable(false);
        arrow->setAlpha(0);
        arrow->setActionListener(this);
    }
}

void Background::onActionEvent(const velbric::ui::ActionEvent& event)
{
    base::Ref<Menu> menu = _menu.lock();
    base::Ref<menudata_layouts::layout_S_main> main = _main.lock();
    if (!menu || !main || menu->screenBlocked()) {
        return;
    }
    // The pages move left as one advances, so they count 0, -1, -2 here: at x = -pageWidth the
    // left arrow asks for 0 and the right one for -2.
    const int current = static_cast<int>(std::floor(main->screens()->x() / menu->pageWidth()));
    if (event.node() == main->button_left().get()) {
        menu->changeScreen(current + 1);
    } else if (event.node() == main->button_right().get()) {
        menu->changeScreen(current - 1);
    }
}

}  // namespace kidora::menu
