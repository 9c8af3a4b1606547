/*
 * Writes the page's texts into the layout's labels, then places the two blocks that hold them.
 * Sizes arrive in pixels while nodes are positioned in design units, so pixel values are divided
 * by the viewport scale. The texts go in first because the blocks are measured afterwards, and the
 * right block's height decides the top edge of both.
 */
#include "kidora/menu/Screen2.h"

#include "kidora/menu/Menu.h"
#include "kidora/menu/TextSlots.h"
#include "kidora/menu/Texts.h"
#include "platform/Device.h"
#include "velbric/core/Game.h"
#include "velbric/ui/Button.h"

namespace kidora::menu {

namespace {

constexpr float kBelowCentre = 40;  // Design units.
constexpr float kLeftShift = 40;

}  // namespace

Screen2::Screen2(Page& screen, unsigned screenWidth, unsigned screenHeight, Menu& menu, velbric::core::Game& game)
{
    const auto s = static_cast<float>(game.viewport().scale());
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    screen.setX(w / s);

    const Texts texts;
    // Without a device the language counts as not English, which gives the left text a leading of
    // 0.
    const bool english = platform::hasDevice() && platform::device().language() == "en";
    using TF = render::TextFormat;
    TextSlots::fill(*screen.right()->label1(),
                    {.width = 400,
                     .height = 290,
                     .format = TF{.font = "Condensed",
                                  .size = 19,
                                  .color = 0x29ABE2,
                                  .bold = true,
                                  .align = render::TextAlign::Center,
                                  .leading = 1},
                     .html = true},
                    texts.screen2_right_top_text());
    TextSlots::fill(*screen.right()->label2(),
                    {.width = 400,
                     .height = 290,
                     .format = TF{.font = "Condensed",
                                  .size = 19,
                                  .color = 0x009245,
                                  .bold = true,
                                  .align = render::TextAlign::Center,
                                  .leading = 3},
                     .html = true},
                    texts.screen2_right_bottom_text());
    TextSlots::fill(*screen.left()->label(),
                    {.width = 420,
                     .height = 550,
                     .format = TF{.font = "Rounded", .size = 15, .color = 0x29ABE2, .leading = english ? 1.0F : 0.0F},
                     .html = true},
                    texts.screen2_left_text());

    // Each block's bounds are centred on a point of the screen given in pixels.
    auto& right = *screen.right();
    const velbric::display::Rectangle r = right.getBounds(&menu);
    const float y = (h / 2 - r.height * s / 2) / s + kBelowCentre;
    // Taking r.x - screen.x() off the node's x leaves the gap between its origin and its visible
    // left edge, so the edge lands on the target. With w = 1024, s = 1 and a width of 400, that is
    // 768 - 200 = 568 from the page's left.
    right.setPosition(right.x() - (r.x - screen.x()) + (w / 2 + w / 4 - r.width * s / 2) / s, right.y() - r.y + y);
    auto& left = *screen.left();
    const velbric::display::Rectangle l = left.getBounds(&menu);
    // The 10 is in pixels and is divided by s, whereas kLeftShift is added after the division.
    // Reusing y lines up the tops even when the heights differ.
    left.setPosition(left.x() - (l.x - screen.x()) + (10 + w / 4 - l.width * s / 2) / s + kLeftShift,
                     left.y() - l.y + y);
    // Stretches 1024 design units over the whole screen width, since 1024 * s * scaleX = w pixels.
    screen.area()->setScaleX(w / 1024 / s);
}

}  // namespace kidora::menu
