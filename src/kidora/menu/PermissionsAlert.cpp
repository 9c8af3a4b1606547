/*
 * Fills, centres and runs the permission panel of the catalogue's layout. openScreen() stores a
 * callback, dims the pages and takes their touches; a tap on OK goes through onActionEvent(),
 * which closes the panel and then runs the callback. The layout is held weakly, so opening or
 * closing after it has gone does nothing.
 */
#include "kidora/menu/PermissionsAlert.h"

#include "kidora/menu/Menu.h"
#include "kidora/menu/TextSlots.h"
#include "kidora/menu/Texts.h"
#include "tween/Juggler.h"
#include "velbric/core/Game.h"
#include "velbric/ui/Button.h"

namespace kidora::menu {

namespace {

constexpr double kFade = 0.3;
constexpr double kDimmed = 0.4;
constexpr float kBelowCentre = 20;  // Design units below the screen's centre.

}  // namespace

PermissionsAlert::PermissionsAlert(menudata_layouts::layout_S_main& main, int screenWidth, int screenHeight, Menu& menu,
                                   velbric::core::Game& game)
    : _main(base::ref(&main))
{
    auto& panel = *main.alert_permissions();
    panel.setTouchable(false);
    panel.setAlpha(0);
    const TextSlots::Box message{
        .width = 590,
        .height = 400,
        .format = {.font = "Rounded", .size = 25, .color = 0xFFFFFF, .bold = true, .align = render::TextAlign::Center},
        .html = true};
    _message = TextSlots::fill(*panel.label1(), message, Texts().permissions_info());
    _message->setPosition(50, 20);
    const TextSlots::Box ok{
        .width = 300,
        .height = 200,
        .format = {.font = "Rounded", .size = 90, .color = 0xFFFFFF, .bold = true, .align = render::TextAlign::Center}};
    _button = TextSlots::fill(*panel.label2(), ok, "OK");
    _button->setPosition(345, 350);

    const auto s = static_cast<float>(game.viewport().scale());
    const velbric::display::Rectangle b = panel.getBounds(&menu);
    // Moves the panel by the difference between its present and its wanted corner. On a screen
    // 2048 wide at scale 2, a panel of 600 units gets its left edge at (1024 - 600) / 2 = 212 and
    // its right edge at 812 of 1024 units.
    panel.setPosition(panel.x() - b.x + (static_cast<float>(screenWidth) / 2 - b.width * s / 2) / s,
                      panel.y() - b.y + (static_cast<float>(screenHeight) / 2 - b.height * s / 2) / s + kBelowCentre);
    panel.button()->setActionListener(this);
}

void PermissionsAlert::openScreen(base::Task onComplete, int textType)
{
    base::Ref<menudata_layouts::layout_S_main> main = _main.lock();
    if (!main) {
        return;
    }
    const Texts texts;
    // The text is chosen anew at each opening, since the same panel serves both.
    _message->setText(textType == 1 ? texts.permissions_info() : texts.permissions_notaskagain());
    main->screens()->setTouchable(false);
    main->alert_permissions()->setTouchable(true);
    tween::to(main->screens(), kFade, {.alpha = kDimmed});
    tween::to(main->background(), kFade, {.alpha = kDimmed});
    tween::to(main->alert_permissions(), kFade, {.alpha = 1});
    _onComplete = std::move(onComplete);
    _open = true;
}

void PermissionsAlert::onActionEvent(const velbric::ui::ActionEvent& event)
{
    if (event.node() == nullptr || event.node()->tag() != MenuData::TAG_BUTTON) {
        return;
    }
    // Closing comes before the callback, so that a callback which opens the panel again is not
    // undone. The callback is moved out of the member first, for the same reason: a new opening
    // stores its own there.
    closeScreen();
    base::Task done = std::move(_onComplete);
    _onComplete.reset();
    done();
}

void PermissionsAlert::closeScreen()
{
    base::Ref<menudata_layouts::layout_S_main> main = _main.lock();
    if (!main) {
        return;
    }
    _open = false;
    main->alert_permissions()->setTouchable(false);
    tween::to(main->alert_permissions(), kFade, {.alpha = 0});
    // The pages take touches again only when they are fully bright. They are held weakly, because
    // the scene may go while the fade runs.
    base::Weak<velbric::core::Node> screens(main->screens().get());
    tween::to(main->screens(), kFade, {.alpha = 1}).onComplete(this, [screens] {
        if (base::Ref<velbric::core::Node> node = screens.lock()) {
            node->setTouchable(true);
        }
    });
    tween::to(main->background(), kFade, {.alpha = 1});
}

}  // namespace kidora::menu
