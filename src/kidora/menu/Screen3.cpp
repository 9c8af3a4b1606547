/*
 * Fills the page's two skill columns and its central title, then places each block around a point
 * given as a fraction of the screen width. The right block is centred vertically by its measured
 * height and the other two copy its y, so it has to be placed first. Each block is filled before
 * it is measured.
 */
#include "kidora/menu/Screen3.h"

#include "kidora/menu/Menu.h"
#include "kidora/menu/TextSlots.h"
#include "kidora/menu/Texts.h"
#include "platform/Device.h"
#include "velbric/core/Game.h"
#include "velbric/ui/Button.h"

namespace kidora::menu {

Screen3::Screen3(Page& screen, unsigned screenWidth, unsigned screenHeight, Menu& menu, velbric::core::Game& game)
{
    const auto s = static_cast<float>(game.viewport().scale());
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    // Two screen widths along, in design units: w = 2048 and s = 2 give 2048.
    screen.setX(2 * w / s);

    const Texts texts;
    const bool spanish = platform::hasDevice() && platform::device().language() == "es";
    using TF = render::TextFormat;
    const TF heading{.font = "Condensed", .size = 25, .bold = true, .align = render::TextAlign::Center};
    TF green = heading;
    green.color = 0x009245;
    TF blue = heading;
    blue.color = 0x29ABE2;
    // Each block's left edge, relative to the page, is placed from a point of the screen in pixels.
    auto placeX = [&](velbric::core::Node& block, float centre) {
        // The bounds are in the menu's space, so the page's own x is subtracted to get the edge
        // within the page. With s = 1, a centre of 768 and a width of 464, the left edge lands at
        // 768 - 232 = 536.
        const velbric::display::Rectangle b = block.getBounds(&menu);
        block.setX(block.x() - (b.x - screen.x()) + (centre - b.width * s / 2) / s);
    };

    auto& right = *screen.right();
    TextSlots::fill(*right.label1(), {.width = 464, .height = 55, .format = green}, texts.transversal());
    TextSlots::fill(*right.label2(),
                    {.width = 420,
                     .height = 400,
                     .format = TF{.font = "Condensed", .size = 18, .color = 0x009245, .leading = spanish ? 2.0F : 4.0F},
                     .html = true},
                    texts.screen3_right_text());
    const velbric::display::Rectangle r = right.getBounds(&menu);
    // Subtracting r.y cancels the distance from the node's origin to its visible top, so the
    // bounds are centred and not the origin.
    right.setY(right.y() - r.y + (h / 2 - r.height * s / 2) / s);
    placeX(right, w / 2 + w / 4);

    auto& left = *screen.left();
    TextSlots::fill(*left.label1(), {.width = 464, .height = 55, .format = blue}, texts.cognitive());
    TextSlots::fill(
        *left.label2(),
        {.width = 420, .height = 400, .format = TF{.font = "Condensed", .size = 18, .color = 0x29ABE2}, .html = true},
        texts.screen3_left_text());
    // Copies the node's y, not its measured top: this block's own height plays no part, and a
    // change to the right block's height moves all three.
    left.setY(right.y());
    placeX(left, w / 4);

    auto& centre = *screen.center();
    const base::Ref<render::TextField> title =
        TextSlots::fill(*centre.label(),
                        {.width = 200,
                         .height = 55,
                         .format = TF{.font = "Rounded",
                                      .size = 47,
                                      .color = 0xF7931E,
                                      .bold = true,
                                      .align = render::TextAlign::Center,
                                      .verticalAlign = render::TextVerticalAlign::Center},
                         .html = true},
                        texts.skills());
    // Set before placeX measures the block, so that the centring works on the final layout of the
    // title.
    title->setWordWrap(false);  // A longer word overhangs the box, centred, rather than break.
    centre.setY(left.y());
    placeX(centre, w / 2);
    // Only the width is stretched: 1024 design units come to cover w pixels, and the height keeps
    // its scale.
    screen.area()->setScaleX(w / 1024 / s);
}

}  // namespace kidora::menu
