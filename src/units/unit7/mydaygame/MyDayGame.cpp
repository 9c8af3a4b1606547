/*
 * Runs a menu of three windows and hosts one room at a time inside the same scene. A window tap
 * zooms that window forward and reveals its group of room buttons; a room tap makes the room,
 * covers the screen, swaps the menu for the room under the cover and uncovers it. The back button
 * and the end of a room take the same cover the other way. The steps are timed by one _delays
 * queue, so cancelling it halts whatever is pending. update() serves either the running room or
 * the menu's idle invitation, not both.
 */
#include "units/unit7/mydaygame/MyDayGame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "tween/Juggler.h"
#include "units/shared/common/Blink.h"
#include "units/unit7/mydaygame/MyDayScene.h"
#include "units/unit7/mydaygame/scenes/AfternoonClassroom.h"
#include "units/unit7/mydaygame/scenes/AfternoonPlayground.h"
#include "units/unit7/mydaygame/scenes/MorningBathroom.h"
#include "units/unit7/mydaygame/scenes/MorningBedroom.h"
#include "units/unit7/mydaygame/scenes/MorningKitchen.h"
#include "units/unit7/mydaygame/scenes/NightBathroom.h"
#include "units/unit7/mydaygame/scenes/NightBedroom.h"
#include "units/unit7/mydaygame/scenes/NightKitchen.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit7::mydaygame {

using velbric::core::Node;
using velbric::ui::AnimationNode;

namespace {

constexpr std::uint32_t kDawn = 0xFDF3E1;  // the background before any window is chosen
constexpr float kFrontY = 230;
constexpr float kBackY = 150;
constexpr float kBackScale = 0.7F;
// tapWindow() takes a window as the front one when its y is at most this and its scale is exactly
// 1. Both tests are needed: a window at the back stands at 150, also under 300, but is scaled to
// 0.7.
constexpr float kFrontLimitY = 300;
constexpr shared::common::Blink kInvitationBlink{
    .count = 3, .shown = 0.3, .hidden = 0.15, .through = shared::common::Blink::Through::Alpha};

// Gives each room class a plain function with the RoomMaker signature, so that one table can hold
// makers for different classes.
template <class Room>
base::Ref<MyDayScene> make(MyDayGame& game)
{
    return base::make<Room>(game);
}

/// The room each room button opens; a button not listed opens nothing yet.
struct RoomButton {
    std::string_view id;
    MyDayGame::RoomMaker make;
};
// The ids are button ids without the part from '#' on. opens() and makerOf() both search this
// table, so one row both lights a button and tells what it makes.
constexpr std::array kRooms{
    RoomButton{"m01", &make<scenes::MorningBedroom>},      RoomButton{"m02", &make<scenes::MorningBathroom>},
    RoomButton{"m03", &make<scenes::MorningKitchen>},      RoomButton{"a01", &make<scenes::AfternoonClassroom>},
    RoomButton{"a02", &make<scenes::AfternoonPlayground>}, RoomButton{"n01", &make<scenes::NightKitchen>},
    RoomButton{"n02", &make<scenes::NightBathroom>},       RoomButton{"n03", &make<scenes::NightBedroom>},
};

/// A window, the group of room buttons it reveals and the background colour it sets.
struct Window {
    // Plain pointers into the layout, which _menu keeps alive; tapWindow() builds these rows
    // afresh at each zoom.
    AnimationNode* window;
    Node* group;
    std::uint32_t color;
};

}  // namespace

MyDayGame::MyDayGame() : units::unit7::KidoraScene(base::make<MyDayGameData>())
{
    _data = base::cast<MyDayGameData>(base::Ref<velbric::core::SceneData>(sceneData()));
    _home = commonData().reference_home();
    _back = commonData().reference_back();
    _help = commonData().reference_help();
    setLeavingStops(shared::media::kAll);
}

bool MyDayGame::opens(const Node& button)
{
    // An id such as "m01#2" is looked up as "m01". Without a '#', find() gives npos and the whole
    // id is kept.
    const std::string id = button.id().substr(0, button.id().find('#'));
    return std::ranges::any_of(kRooms, [id](const RoomButton& room) { return room.id == id; });
}

MyDayGame::RoomMaker MyDayGame::makerOf(const Node& button) const
{
    const std::string id = button.id().substr(0, button.id().find('#'));
    for (const auto& room : kRooms) {
        if (room.id == id) {
            return room.make;
        }
    }
    // Null is how onTouchEvent() learns that the touched node opens no room, and it then does
    // nothing.
    return nullptr;
}

void MyDayGame::onAddedToStage()
{
    commonKit().loadResources();
    auto& d = *_data;
    d.audio_musica_activity()->loadResources();
    d.audio_musica_activity()->setVolume(kMusicVolume);
    d.audio_sfx_button()->loadResources();
    d.audio_vo_option_trytapping()->loadResources();
    d.atlas_menu()->loadResources();
    d.atlas_dock()->loadResources();

    _menu = d.layout_menu();
    _menu->background()->setColor(kDawn);
    _colorFrom = kDawn;
    for (Node* node : {static_cast<Node*>(_menu->window_m().get()), static_cast<Node*>(_menu->window_a().get()),
                       static_cast<Node*>(_menu->window_n().get())}) {
        node->setTouchListener(static_cast<Node*>(this));
    }
    for (auto* group : {static_cast<velbric::core::NodeGroup*>(_menu->morning().get()),
                        static_cast<velbric::core::NodeGroup*>(_menu->afternoon().get()),
                        static_cast<velbric::core::NodeGroup*>(_menu->night().get())}) {
        for (int i = 0; i < group->nodeCount(); ++i) {
            Node& button = group->getNodeAt(i);
            if (opens(button)) {
                button.setTouchListener(static_cast<Node*>(this));
            } else {
                button.setAlpha(0.4F);  // A room still to come: shown, dimmed, deaf.
            }
        }
    }
    // The menu goes in first and the buttons over it. openRoom() later puts the room at index 0,
    // beneath them all, so the back and help buttons stay above the room.
    addNode(_menu);
    addNode(_home);
    _back->setVisible(false);
    addNode(_back);
    _help->setVisible(false);
    addNode(_help);
    setButtonsListener(this);
    d.audio_musica_activity()->play(-1);
    resetIdle();
    units::unit7::KidoraScene::onAddedToStage();
}

// Drops pending steps first, so that no cover or room change happens on the way out. The room is
// paused here and stopped in onDispose(), which is where its resources are unloaded.
void MyDayGame::beforeLeaving()
{
    _delays.cancelAll();
    if (_scene) {
        _scene->pause();
    }
}

void MyDayGame::onDispose()
{
    _delays.cancelAll();
    if (_scene) {
        _scene->stop();
        _scene = nullptr;
    }
    // A room that was picked but not opened has not been started, so it is let go without stop().
    _nextScene = nullptr;
    units::unit7::KidoraScene::onDispose();
}

void MyDayGame::update(double elapsed)
{
    // The delays run before anything else because their callbacks may open or remove the room that
    // the rest of this method looks at.
    _delays.advance(elapsed);
    if (_colorClock >= 0 && _menu) {
        // The background takes the front window's colour over the zoom, on a quadratic ease-out.
        _colorClock = std::min(kZoom, _colorClock + elapsed);
        // Halfway, at 0.2 of 0.4 seconds, u is 1 - 0.5 * 0.5 = 0.75. Each channel is mixed alone:
        // red going from 0xFD (253) to 0x22 (34) is then 88.75, rounded to 89. The clock is capped
        // at kZoom, so the last step has u = 1 and lands exactly on _colorTo.
        const double u = 1 - (1 - _colorClock / kZoom) * (1 - _colorClock / kZoom);
        std::uint32_t mixed = 0;
        for (int shift : {16, 8, 0}) {
            const double from = (_colorFrom >> shift) & 0xFF, to = (_colorTo >> shift) & 0xFF;
            mixed |= static_cast<std::uint32_t>(std::lround(from + (to - from) * u)) << shift;
        }
        _menu->background()->setColor(mixed);
        if (_colorClock >= kZoom) {
            _colorClock = -1;
        }
    }
    // While a room runs, the menu's idle clock stands still; the room keeps its own.
    if (_scene) {
        _scene->update(elapsed);
        return;
    }
    if (!_menu || leaving()) {
        return;
    }
    _timeout += elapsed;
    if (_timeout >= kIdleInvitation) {
        _timeout = 0;
        _data->audio_vo_option_trytapping()->play();
        // The blink points at the next thing to tap: the revealed room buttons, or all three
        // windows when no group is showing.
        if (_menu->morning()->visible()) {
            blink(*_menu->morning());
        } else if (_menu->afternoon()->visible()) {
            blink(*_menu->afternoon());
        } else if (_menu->night()->visible()) {
            blink(*_menu->night());
        } else {
            blink(*_menu->window_m());
            blink(*_menu->window_a());
            blink(*_menu->window_n());
        }
    }
}

void MyDayGame::blink(Node& node)
{
    node.animator().clear();
    node.setAlpha(1);
    kInvitationBlink.playOwn(node);
}

// Starts the idle wait again and undoes an invitation in progress. A blink works through alpha and
// can be cut off at any point, hence the return to 1.
void MyDayGame::resetIdle()
{
    _timeout = 0;
    if (_menu) {
        // Only the blinks: the zoom runs on tweens of its own, which a reset leaves to finish.
        for (Node* node : {static_cast<Node*>(_menu->window_m().get()), static_cast<Node*>(_menu->window_a().get()),
                           static_cast<Node*>(_menu->window_n().get()), static_cast<Node*>(_menu->morning().get()),
                           static_cast<Node*>(_menu->afternoon().get()), static_cast<Node*>(_menu->night().get())}) {
            node->animator().stop();
            node->animator().clear();
            node->setAlpha(1);
        }
    }
    _data->audio_vo_option_trytapping()->stop();
}

void MyDayGame::onTouchEvent(velbric::core::TouchEvent& event)
{
    Node* node = event.node();
    // Touches count on their first contact and only on the menu; a running room listens to its own
    // nodes.
    if (node == nullptr || !event.touch().isBegan() || _scene || leaving()) {
        return;
    }
    if (node == _menu->window_m().get() || node == _menu->window_a().get() || node == _menu->window_n().get()) {
        tapWindow(static_cast<AnimationNode&>(*node));
        return;
    }
    if (RoomMaker maker = makerOf(*node)) {
        resetIdle();
        _sceneClass = maker;
        // The room is made now but opened later, so that its files can be read during the tap wait
        // and the cover. Touch is switched off meanwhile, which keeps a second pick from replacing
        // it.
        _nextScene = maker(*this);
        _nextScene->readAhead();
        setTouchable(false);
        _data->audio_sfx_button()->play();
        // From tap to room takes 0.1 seconds of wait plus 0.6 of cover, so 0.7 in all.
        _delays.after(kRoomTapWait, [this] { transition(true, [this] { openRoom(); }); });
    }
}

void MyDayGame::tapWindow(AnimationNode& tapped)
{
    resetIdle();
    if (tapped.y() <= kFrontLimitY && tapped.scaleX() == 1) {
        return;  // Already in front.
    }
    const std::array windows{Window{_menu->window_m().get(), _menu->morning().get(), 0xF9F3CD},
                             Window{_menu->window_a().get(), _menu->afternoon().get(), 0xCAE8FA},
                             Window{_menu->window_n().get(), _menu->night().get(), 0x223659}};
    // Locks the menu for the length of the zoom, so a second tap cannot start another zoom over
    // this one. The home button is not part of the menu and is unaffected.
    _menu->setTouchable(false);
    _zooming = true;
    Node* reveal = nullptr;
    for (const auto& w : windows) {
        w.group->setVisible(false);
        const bool front = w.window == &tapped;
        tween::to(w.window, kZoom, {.y = front ? kFrontY : kBackY, .scale = front ? 1.0 : kBackScale});
        if (front) {
            reveal = w.group;
            // Starts from the colour now showing, not from the last target, so the change has no
            // jump.
            _colorFrom = _menu->background()->color();
            _colorTo = w.color;
            _colorClock = 0;
        }
    }
    _delays.after(kZoom, _menu.get(), [this, reveal] {
        _zooming = false;
        for (Node* group : {static_cast<Node*>(_menu->morning().get()), static_cast<Node*>(_menu->afternoon().get()),
                            static_cast<Node*>(_menu->night().get())}) {
            group->setVisible(group == reveal);
        }
        _menu->setTouchable(true);
    });
    _data->audio_sfx_button()->play();
}

// Fades a full cover in (cover true) or out, then gives touch back and runs the callback. The fade
// takes 0.5 seconds and the switch comes at 0.6, which leaves 0.1 seconds fully covered before the
// screen underneath changes.
void MyDayGame::transition(bool cover, std::function<void()> then)
{
    setTouchable(false);
    _fade = base::make<AnimationNode>(_data->animation_menu_background());
    // Twice the stage, from outside its corner: the letterbox bands are covered too.
    _fade->setScale(2);
    _fade->setPosition(-512, -384);
    _fade->setAlpha(cover ? 0 : 1);
    _fade->setTouchable(false);
    addNode(_fade);
    tween::to(_fade, kCover, {.alpha = cover ? 1.0 : 0.0}).ease(tween::ease::linear);
    _delays.after(kCoverSwitch, [this, then = std::move(then)] {
        // The old cover is removed before the callback runs, because the callback may call
        // transition(false) and store a new cover in _fade. Both happen in one go, so the change
        // behind them is not shown.
        if (_fade) {
            tween::juggler().killTweensOf(_fade.get());
            _fade->removeFromParent(true);
            _fade = nullptr;
        }
        setTouchable(true);
        if (auto* game = velbric::core::Game::instance()) {
            game->skipNextFrame();
        }
        if (then) {
            then();
        }
    });
    resetIdle();
}

void MyDayGame::openRoom()
{
    if (_scene) {
        _scene->stop();
        _scene->removeFromParent(true);
        _scene = nullptr;
    }
    _home->setVisible(false);
    _back->setVisible(true);
    _help->setVisible(false);
    _menu->setVisible(false);
    // Takes the room prepared at the tap and empties _nextScene in the same step; the stored maker
    // serves when none was prepared. The room is added to the scene before start() is called.
    _scene = _nextScene ? std::exchange(_nextScene, nullptr) : _sceneClass(*this);
    addNodeAt(_scene, 0);
    _scene->start();
    transition(false, nullptr);
    resetIdle();
    _data->audio_musica_activity()->stop(kMusicFade);
}

void MyDayGame::returnToWindows()
{
    _home->setVisible(true);
    _back->setVisible(false);
    _help->setVisible(false);
    _menu->setVisible(true);
    // Runs under the full cover, so the room can be stopped, unloaded and dropped unseen.
    if (_scene) {
        _scene->stop();
        _scene->removeFromParent(true);
        _scene = nullptr;
    }
    _sceneClass = nullptr;
    transition(false, nullptr);
    resetIdle();
    auto music = _data->audio_musica_activity();
    music->stop();
    music->setVolume(kMusicVolume);
    music->play(-1);
}

// The room calls this from within its own code, so it must not be destroyed here. It is only
// paused, holding its last picture while the cover fades in, and returnToWindows() releases it
// afterwards.
void MyDayGame::onSceneEnd()
{
    if (!_scene) {
        return;
    }
    _scene->pause();
    transition(true, [this] { returnToWindows(); });
}

void MyDayGame::onActionEvent(const velbric::ui::ActionEvent& event)
{
    if (leaving()) {
        return;
    }
    resetIdle();
    auto* button = event.button();
    if (button == _back.get() && _scene) {
        _scene->pause();
        transition(true, [this] { returnToWindows(); });
    } else if (button == _home.get()) {
        leaveToMenu();
    } else if (button == _help.get() && _scene) {
        _scene->help();
    }
}

}  // namespace units::unit7::mydaygame
