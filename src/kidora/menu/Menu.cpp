/*
 * Runs the catalogue scene from its first frame to its disposal. onAddedToStage lays out the
 * scene, and startApp builds the page controllers, either at once or after the questions about
 * permissions are settled. Paging works on the x of the group that holds the pages: a finger drags
 * it, changeScreen() moves it to a multiple of the page width, and unblockScreen() ends the move.
 * _screenBlocked guards the paging and starts true, so page 1 is left only by a changeScreen()
 * call with `opened` true.
 */
#include "kidora/menu/Menu.h"

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "kidora/Kidora.h"
#include "kidora/SplashData.h"
#include "kidora/SplashScene.h"
#include "kidora/menu/Background.h"
#include "kidora/menu/Permissions.h"
#include "kidora/menu/PermissionsAlert.h"
#include "kidora/menu/Screen1.h"
#include "kidora/menu/Screen2.h"
#include "kidora/menu/Screen3.h"
#include "kidora/menu/ScreenParental.h"
#include "platform/Device.h"
#include "render/TextField.h"
#include "render/Texture.h"
#include "tween/Juggler.h"
#include "velbric/core/Game.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/Image.h"
#include "velbric/ui/ImageNode.h"

namespace kidora::menu {

namespace {

constexpr double kSplashFade = 1.0;  // The splash picture fades out over this, in seconds.
constexpr double kShowDelay = 1.0;   // The catalogue waits this long, then fades in over kShowFade.
constexpr double kShowFade = 0.3;
constexpr double kPageMove = 0.8;  // A move to another page.
constexpr double kArrowFade = 0.3;
constexpr float kSwipeDistance = 150;  // Design units a finger must move to turn the page.
constexpr double kPanelDelay = 0.1;    // The permission panel opens this long after the start.

}  // namespace

Menu::Menu(bool showSplashScreen) : KidoraScene(base::make<MenuData>()), _showSplashScreen(showSplashScreen) {}

Menu::~Menu() = default;

// The cast is checked on each call: a game that is not the application object ends in an exception
// here rather than in a null reference at the caller.
Kidora& Menu::host() const
{
    auto* host = dynamic_cast<Kidora*>(game());
    if (host == nullptr) {
        throw base::NullReference("Menu.host()", "the running game is not the application object");
    }
    return *host;
}

// Pixels divided by the viewport's scale: 2048 pixels at scale 2 give a page of 1024 design units.
float Menu::pageWidth() const
{
    return static_cast<float>(_screenWidth / game()->viewport().scale());
}

void Menu::onAddedToStage()
{
    const velbric::core::Viewport& viewport = game()->viewport();
    _screenWidth = viewport.width();
    _screenHeight = viewport.height();
    render::TextField::setFontAlias("Rounded", render::TextField::resolveFont("Rounded"));
    render::TextField::setFontAlias("Condensed", render::TextField::resolveFont("Condensed"));
    data().loadResources();

    // The catalogue comes out of white, whatever shows before it fades in.
    auto white = base::make<velbric::ui::ImageNode>(base::ref(&velbric::display::Image::pixelTexture()));
    // One unit more than the screen's size, so that a fraction lost in the division leaves no bare
    // strip at the right or lower edge.
    white->setScaleX(static_cast<float>(_screenWidth / viewport.scale()) + 1);
    white->setScaleY(static_cast<float>(_screenHeight / viewport.scale()) + 1);
    white->setTouchable(false);
    addNode(white);
    _main = data().layout_main();
    _main->screens()->setTouchListener(this);
    _main->setAlpha(0);
    addNode(_main);
    // Built before the branch below, because the permission panel can open before startApp() has
    // made any page.
    if (!_permissionsAlert) {
        _permissionsAlert = base::make<PermissionsAlert>(*_main, _screenWidth, _screenHeight, *this, *game());
    }
    if (_showSplashScreen) {
        // The splash picture goes on where the splash scene left it, and fades.
        _splashData = base::make<SplashData>();
        _splashData->loadResources();
        _splash = _splashData->layout_splash();
        SplashScene::place(*_splash, *game());
        _splash->setTouchable(false);  // Seen fading over the catalogue, never in its way.
        addNode(_splash);
        const std::vector<std::string> all = Permissions::all();
        // Each permission is asked about in a list of its own, so one that is not authorised is
        // enough to open the panel.
        const bool anyMissing = std::any_of(
            all.begin(), all.end(), [](const std::string& p) { return Permissions::status({p}) != "authorised"; });
        if (Permissions::supported() && platform::device().storage().sharedValue("permission").empty() && anyMissing) {
            startApp();
            // Text 1 comes before the system's dialogs, which requestPermissions() shows after OK.
            // startApp() has already run, so the catalogue fades in behind the panel.
            platform::device().timers().after(kPanelDelay, base::Task(this, [this] {
                                                  _permissionsAlert->openScreen(
                                                      base::Task(this, [this] { requestPermissions(); }), 1);
                                              }));
            return;
        }
    }
    startApp();
}

// May be called again from each end of the permission questions. The background is the sign that
// it has run, so later calls change nothing.
void Menu::startApp()
{
    if (_background) {
        return;
    }
    if (_splash) {
        // The picture leaves the stage before its data is disposed, since it was made from that
        // data.
        tween::to(_splash, kSplashFade, {.alpha = 0}).onComplete(this, [this] {
            if (_splash) {
                _splash->removeFromParent(true);
                _splash = nullptr;
            }
            // Its pages (a full-screen backdrop among them) are not shown again in this run.
            if (_splashData) {
                _splashData->dispose();
                _splashData = nullptr;
            }
        });
    }
    // The catalogue starts to appear when the splash picture has faded out: 1 second of waiting
    // and 0.3 of fading end 1.3 seconds after the start.
    tween::to(_main, kShowFade, {.alpha = 1}).delay(kShowDelay);
    setTouchable(true);
    const auto w = static_cast<unsigned>(_screenWidth);
    const auto h = static_cast<unsigned>(_screenHeight);
    _background = base::make<Background>(*_main, w, h, *this, *game());
    _screen1 = base::make<Screen1>(*_main->screens()->screen1(), w, h, *this, *game());
    _screen2 = base::make<Screen2>(*_main->screens()->screen2(), w, h, *this, *game());
    _screen3 = base::make<Screen3>(*_main->screens()->screen3(), w, h, *this, *game());
    _screenParental = base::make<ScreenParental>(*_main, w, h, *this, *game());
}

void Menu::requestPermissions()
{
    // One subscription serves all later requests; a second one would handle each answer twice.
    if (!_listening) {
        _listening = true;
        Permissions::changes().add(
            base::Bound<void(const std::string&)>(this, [this](const std::string& s) { permissionChanged(s); }));
    }
    permissionStatus(Permissions::status(Permissions::all()));
}

// An open question goes to the system's dialogs, whose answer comes back through
// permissionChanged(). A settled status goes straight on to the catalogue.
void Menu::permissionStatus(const std::string& status)
{
    if (status == "not_determined" || status == "should_explain") {
        Permissions::request(Permissions::all());
    } else if (status == "denied" || status == "unknown" || status == "restricted" || status == "authorised") {
        startApp();
    }
}

void Menu::permissionChanged(const std::string& status)
{
    platform::Storage& storage = platform::device().storage();
    // The first refusal is written to the storage and explained once with text 2. The stored value
    // sends later refusals straight to startApp(), and while it is set onAddedToStage() does not
    // open the panel either.
    if (storage.sharedValue("permission").empty() && status == "denied") {
        storage.setSharedValue("permission", "true");
        platform::device().timers().after(
            kPanelDelay,
            base::Task(this, [this] { _permissionsAlert->openScreen(base::Task(this, [this] { startApp(); }), 2); }));
        return;
    }
    startApp();
}

// `page` is the pages' offset in page widths, so with a width of 1000 page 3 (-2) puts the group
// at x -2000. Touches are off until unblockScreen() runs at the end of the move.
void Menu::changeScreen(int page, bool opened)
{
    if (_screenBlocked && !opened) {
        return;
    }
    _screenBlocked = true;
    _main->setTouchable(false);
    const float w = pageWidth();
    tween::to(_main->screens(), kPageMove, {.x = static_cast<float>(page) * w})
        .ease(tween::ease::backOut())
        .onComplete(this, [this, page] { unblockScreen(page); });
    auto fadeArrows = [this](bool show) {
        for (velbric::core::Node* arrow : {static_cast<velbric::core::Node*>(_main->button_left().get()),
                                           static_cast<velbric::core::Node*>(_main->button_right().get())}) {
            arrow->setTouchable(show);
            tween::to(arrow, kArrowFade, {.alpha = show ? 1.0 : 0.0});
        }
    };
    // Both ends of the round show page 1, which has no arrows.
    if (page == 0 || page == -3) {
        fadeArrows(false);
    } else if (page == -1) {
        fadeArrows(true);
        // Page 1 goes back to its own place left of page 2, from where it may have been moved for
        // page 3.
        _main->screens()->screen1()->setX(0);
    } else if (page == -2) {
        // Page 1 waits to the right of page 3, so that a further move to -3 brings it in as if the
        // pages formed a ring.
        _main->screens()->screen1()->setX(3 * w);
    }
}

void Menu::unblockScreen(int page)
{
    // Page 1 at 3w in a group at -3w is seen at 0. Setting both to 0 leaves it at the same place
    // on the screen, and the ring can start anew.
    if (page == -3) {
        _main->screens()->screen1()->setX(0);
        _main->screens()->setX(0);
    } else if (page != 0) {
        // After a move to page 1 the flag stays true, so swipes do nothing there.
        _screenBlocked = false;
    }
    _main->setTouchable(true);
}

void Menu::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (_screenBlocked || !_main) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    velbric::core::NodeGroup& screens = *_main->screens();
    const float w = pageWidth();
    if (touch.isBegan()) {
        // The distance between finger and group is kept for the whole drag, so the pages do not
        // jump to the finger at its first move.
        _swipeOffset = touch.globalX() - screens.x();
        _swipeStart = screens.x();
    } else if (touch.isMoved()) {
        screens.setX(std::clamp(touch.globalX() - _swipeOffset, -3 * w, 0.0F));
    } else if (touch.isEnded()) {
        const float x = screens.x();
        // An exact comparison holds here: without a move event the group's x is the very value
        // stored at the start.
        if (x == _swipeStart) {
            return;  // A tap.
        }
        int target = 0;
        if (x < _swipeStart) {
            // Width 1000, start -1000: a drag to -1200 gives floor(-1.2) = -2, the next page. A
            // drag to -1100 gives -2 as well, but its 100 units are under 150, so 1 is added and
            // the page returns to -1.
            target = static_cast<int>(std::floor(x / w)) + (_swipeStart - x < kSwipeDistance ? 1 : 0);
        } else {
            // The mirror case: from -1000 a drag to -800 gives ceil(-0.8) = 0, the page before,
            // while one to -900 is too short and gives 0 - 1 = -1.
            target = static_cast<int>(std::ceil(x / w)) - (x - _swipeStart < kSwipeDistance ? 1 : 0);
        }
        changeScreen(target);
    }
}

void Menu::onBack()
{
    platform::device().stop(0);
}

void Menu::openScene(const base::Ref<velbric::core::Scene>& next)
{
    if (base::Ref<KidoraScene> scene = base::cast<KidoraScene>(next)) {
        gotoScene(scene);
        return;
    }
    // Any other kind of scene replaces this one directly, and touches stop first so that nothing
    // more is chosen here.
    setTouchable(false);
    game()->setScene(next);
}

// The controllers go before the layout they were built on, and the base class comes last.
void Menu::onDispose()
{
    _splash = nullptr;
    if (_splashData) {
        _splashData->dispose();
        _splashData = nullptr;
    }
    _background = nullptr;
    _screen1 = nullptr;
    _screen2 = nullptr;
    _screen3 = nullptr;
    _screenParental = nullptr;
    _permissionsAlert = nullptr;
    _main = nullptr;
    KidoraScene::onDispose();
}

}  // namespace kidora::menu
