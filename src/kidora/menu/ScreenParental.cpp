/*
 * Runs a multiplication question that must be answered before a unit is uninstalled. Opening it
 * dims the pages, takes over their touches and deals one right answer and several decoys to the
 * buttons. A press locks the panel and blinks the chosen number; when the blinking ends, a right
 * answer starts the uninstall, and either answer closes the panel. A touch on the dimmed pages or
 * background closes it as well. Closing gives the pages' touches back to the menu.
 */
#include "kidora/menu/ScreenParental.h"

#include <algorithm>
#include <string>

#include "kidora/menu/DownloadManager.h"
#include "kidora/menu/Menu.h"
#include "kidora/menu/Screen1.h"
#include "kidora/menu/Texts.h"
#include "tween/Juggler.h"
#include "velbric/core/Game.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"

namespace kidora::menu {

namespace {

constexpr double kFade = 0.3;
constexpr double kDimmed = 0.4;
constexpr std::uint32_t kRight = 0xFFFFFF;
constexpr std::uint32_t kWrong = 0xCC0000;
constexpr int kBlinkLegs = 4;  // Two blinks: out, in, out, in.
constexpr int kDecoyMax = 99;

}  // namespace

ScreenParental::ScreenParental(menudata_layouts::layout_S_main& main, unsigned screenWidth, unsigned screenHeight,
                               Menu& menu, velbric::core::Game& game)
    : _main(base::ref(&main)), _menu(base::ref(&menu))
{
    Panel& panel = *main.parental();
    // Hidden means both transparent and untouchable; openScreen and closeScreen change the two
    // together.
    panel.setTouchable(false);
    panel.setAlpha(0);
    const auto s = static_cast<float>(game.viewport().scale());
    const velbric::display::Rectangle b = panel.getBounds(&menu);
    // Centres the visible bounds rather than the node's origin: with a 1024 pixel screen, s = 1
    // and a width of 400, the left edge lands at 312.
    panel.setPosition(panel.x() - b.x + (static_cast<float>(screenWidth) / 2 - b.width * s / 2) / s,
                      panel.y() - b.y + (static_cast<float>(screenHeight) / 2 - b.height * s / 2) / s);
    const Texts texts;
    panel.title()->setText(texts.ask_title());
    panel.description_up()->setText(texts.parental_permission());
    panel.description_down()->setText(texts.uninstall_parental_permission());
}

void ScreenParental::openScreen(int appIndex)
{
    base::Ref<menudata_layouts::layout_S_main> main = _main.lock();
    if (!main) {
        return;
    }
    // Replaces the menu as listener, so touches on the pages reach onTouchEvent here until
    // closeScreen restores it.
    main->screens()->setTouchListener(this);
    main->background()->setTouchListener(this);
    tween::to(main->screens(), kFade, {.alpha = kDimmed});
    tween::to(main->background(), kFade, {.alpha = kDimmed});
    _appIndex = appIndex;
    Panel& panel = *main->parental();
    panel.setTouchable(true);
    tween::to(main->parental(), kFade, {.alpha = 1});
    _open = true;

    using velbric::math::MathUtil;
    const int a = MathUtil::random(1, 9);
    const int b = MathUtil::random(1, 9);
    panel.question()->setText(std::to_string(a) + " x " + std::to_string(b) + " =");
    // Clears the number left over from the previous answer.
    panel.result()->setText(std::string());
    const int answer = a * b;
    std::array<int, kAnswers> decoys{};
    // Redraws until the decoy differs from the answer and from the earlier decoys, so no number
    // appears twice. The search ends because the range up to 99 is far larger than the handful of
    // values ruled out.
    for (int k = 0; k < kAnswers; ++k) {
        int decoy = 0;
        do {
            decoy = MathUtil::random(1, kDecoyMax);
        } while (decoy == answer || std::find(decoys.begin(), decoys.begin() + k, decoy) != decoys.begin() + k);
        decoys.at(static_cast<std::size_t>(k)) = decoy;
    }
    // Counted from 1 to match the digit in the button ids; the arrays below are indexed from 0.
    _parentalIndex = MathUtil::random(1, kAnswers);
    // These arrays hold five entries and the id check in onActionEvent accepts 1 to 5, so kAnswers
    // must change together with them.
    velbric::ui::Button* buttons[] = {panel.button1().get(), panel.button2().get(), panel.button3().get(),
                                      panel.button4().get(), panel.button5().get()};
    velbric::ui::Label* labels[] = {panel.result1().get(), panel.result2().get(), panel.result3().get(),
                                    panel.result4().get(), panel.result5().get()};
    for (int k = 1; k <= kAnswers; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        buttons[i]->setActionListener(this);
        // For 7 x 8 with _parentalIndex 3, the third button shows 56 and the decoy drawn for that
        // place goes unused.
        _shown.at(i) = k == _parentalIndex ? answer : decoys.at(i);
        labels[i]->setText(std::to_string(_shown.at(i)));
    }
}

void ScreenParental::onActionEvent(const velbric::ui::ActionEvent& event)
{
    base::Ref<menudata_layouts::layout_S_main> main = _main.lock();
    if (!main || event.node() == nullptr) {
        return;
    }
    Panel& panel = *main->parental();
    panel.setTouchable(false);  // One answer only.
    const std::string& id = event.node()->id();
    // The length is tested first so that id[6] exists; "button3" gives k = 3 and reads _shown at
    // index 2.
    if (id.size() < 7 || id.compare(0, 6, "button") != 0 || id[6] < '1' || id[6] > '5') {
        return;
    }
    const int k = id[6] - '0';
    const bool right = k == _parentalIndex;
    // Copied so that the callback uninstalls the unit this answer was given for, whatever
    // _appIndex holds by then.
    const int unit = _appIndex;
    velbric::ui::Label& result = *panel.result();
    result.setAlpha(1);
    result.setText(std::to_string(_shown.at(static_cast<std::size_t>(k - 1))));
    result.setColor(right ? kRight : kWrong);
    // The first leg plus three repeats makes four legs, 1.2 in all, and the even count leaves the
    // number visible at the end.
    tween::to(panel.result(), kFade, {.alpha = 0}).yoyo().repeat(kBlinkLegs - 1).onComplete(this, [this, right, unit] {
        if (right) {
            if (base::Ref<Menu> menu = _menu.lock(); menu && menu->screen1()) {
                menu->screen1()->downloadManager().uninstallApp(unit);
            }
        }
        closeScreen();
    });
}

void ScreenParental::onTouchEvent(velbric::core::TouchEvent& event)
{
    // Reacts to the start of a touch only, so its later phases do not close the panel again.
    if (_open && event.touch().isBegan()) {
        closeScreen();
    }
}

void ScreenParental::closeScreen()
{
    base::Ref<menudata_layouts::layout_S_main> main = _main.lock();
    base::Ref<Menu> menu = _menu.lock();
    if (!main || !menu) {
        return;
    }
    _open = false;
    main->screens()->setTouchListener(menu.get());
    main->background()->setTouchListener(nullptr);
    main->parental()->setTouchable(false);
    // Held weakly so that the callback neither keeps the node alive nor uses it once it is gone.
    base::Weak<velbric::core::Node> screens(main->screens().get());
    tween::to(main->screens(), kFade, {.alpha = 1}).onComplete(this, [screens] {
        if (base::Ref<velbric::core::Node> node = screens.lock()) {
            node->setTouchable(true);
        }
    });
    tween::to(main->background(), kFade, {.alpha = 1});
    tween::to(main->parental(), kFade, {.alpha = 0});
}

}  // namespace kidora::menu
