/*
 * Runs a hub of four pages on one sliding strip, two with solid shapes and two with toys.
 * onTouchEvent sends a touch on a tagged node to touchTagged and other touches to drag. A tapped
 * blueprint goes to the bench through show: a shape then brings up its buttons, while a toy opens
 * by itself after a wait. openActivity makes the next scene first, then plays the hammering and
 * dust before leaving. WorkshopMemory keeps the page and shape, so that onLoaded can put them
 * back, and pending steps sit in _delays, which a tap on a blueprint or button cancels.
 */
#include "units/unit9/activity/Activity.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "tween/Tween.h"
#include "units/unit9/activity/Guide.h"
#include "units/unit9/activity/Pages.h"
#include "units/unit9/activity/WorkshopMemory.h"
#include "units/unit9/activity/buildit/BuildIt.h"
#include "units/unit9/activity/shapefacts/Shapefacts.h"
#include "units/unit9/activity/shapestickers/ShapeStickers.h"
#include "units/unit9/activity/unfoldit/Unfoldit.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/core/Align.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit9::activity {

namespace {

using common::CommonLayout;
using velbric::core::Node;
using velbric::math::MathUtil;

constexpr double kMusicVolume = 0.2;
/// Icons and characters play again after a rest of 1 to 3 s.
constexpr double kReplayMin = 1;
constexpr double kReplayMax = 3;
/// Opening: the buttons fade after 1 s, the dust rises from 0.5 s over 1 s.
constexpr double kIconsFadeDelay = 1;
constexpr double kIconsFade = 0.5;
constexpr double kDustDelay = 0.5;
constexpr double kDustRise = 1;
constexpr int kHammerings = 4;

/// The sticker's state for each shape that has stickers.
int stickerState(const std::string& shape)
{
    if (shape == "cylinder") {
        return ActivityData::SEQUENCE_STICKER_STATE_CYLINDER;
    }
    if (shape == "prism") {
        return ActivityData::SEQUENCE_STICKER_STATE_PRISM;
    }
    if (shape == "cube") {
        return ActivityData::SEQUENCE_STICKER_STATE_CUBE;
    }
    if (shape == "cone") {
        return ActivityData::SEQUENCE_STICKER_STATE_CONE;
    }
    // Pyramid, sphere and the toys end here. show hides the sticker button when the state is
    // negative.
    return -1;
}

bool isButton(const std::string& tag)
{
    // The tag alone decides: in touchTagged any other tagged node on a page counts as a blueprint,
    // and in openActivity as a toy.
    return tag == "alien" || tag == "book" || tag == "sticker";
}

}  // namespace

bool Activity::Screen::toys() const
{
    // group is null until onLoaded fills the screens and again after onDispose, and such a screen
    // counts as having no toys.
    return group != nullptr && (group->tag() == "screen3" || group->tag() == "screen4");
}

Activity::Activity()
    : unit9::KidoraScene(base::make<ActivityData>()),
      _idle(_idleDelays, {.first = kIdleFirst,
                          .later = kIdleLater,
                          .prompt = [this](int rung) { return _guide->hint(rung); },
                          .holdsAtPrompt = true})
{
    // The base was given the data as its scene data; this keeps a typed reference to that same
    // object, not a second copy. _guide is made only after _idle, which is fine because the prompt
    // looks _guide up when it fires, not when it is stored.
    _data = base::cast<ActivityData>(base::Ref<velbric::core::SceneData>(sceneData()));
    _guide = std::make_unique<Guide>(*this);
    loadBehindPicture(9, "workshop");
    setLeavingStops(shared::media::kAll);
}

namespace {

// Gives each scene type a plain function of the same signature, so that kOpenings can be a
// constant table of function pointers.
template <class Scene>
base::Ref<kidora::KidoraScene> makeFor(const std::string& subject)
{
    return base::make<Scene>(subject);
}

/// What each button opens ("toy" for a toy's blueprint), made for the shape or toy on the bench.
/// A button missing here has no screen yet: it says its line and opens nothing.
struct Opening {
    std::string_view button;
    base::Ref<kidora::KidoraScene> (*make)(const std::string& subject);
};
constexpr std::array kOpenings{
    Opening{"alien", &makeFor<unfoldit::Unfoldit>},
    Opening{"toy", &makeFor<buildit::BuildIt>},
    Opening{"sticker", &makeFor<shapestickers::ShapeStickers>},
    Opening{"book", &makeFor<shapefacts::Shapefacts>},
};

}  // namespace

bool Activity::opens(const std::string& button)
{
    return std::ranges::any_of(kOpenings, [&](const Opening& o) { return o.button == button; });
}

void Activity::onLoaded()
{
    shared::stopMedia(shared::media::kSounds);
    const auto& music = _data->audio_music_toyfactory();
    music->setVolume(kMusicVolume);
    music->play(-1);

    _strip = _data->layout_activitynode();
    // As wide as all the pages together, and given no tag here, so that onTouchEvent treats a
    // touch on it as a drag.
    _strip->area()->addNode(velbric::ui::Button::createPlainButton(
        static_cast<std::int32_t>(Pages::kCount * Pages::kWidth), 768, 0xFFFFFF, 0, velbric::core::Align::TOP_LEFT));
    _screens[0] = {.group = _strip->screen1().get(),
                   .character = _strip->screen1()->mippo().get(),
                   .dust = _strip->screen1()->dust_cloud().get()};
    _screens[1] = {.group = _strip->screen2().get(),
                   .character = _strip->screen2()->drakko().get(),
                   .dust = _strip->screen2()->dust_cloud().get()};
    _screens[2] = {.group = _strip->screen3().get(),
                   .character = _strip->screen3()->okki().get(),
                   .dust = _strip->screen3()->dust_cloud().get()};
    _screens[3] = {.group = _strip->screen4().get(),
                   .character = _strip->screen4()->girl().get(),
                   .dust = _strip->screen4()->dust_cloud().get()};
    auto* self = static_cast<Node*>(this);
    for (size_t i = 0; i < _screens.size(); ++i) {
        Screen& s = _screens[i];
        s.character->setState(ActivityData::SEQUENCE_MIPPO_STATE_WAITING, -1);
        // Each page gets its own copy of the buttons, hidden until show needs them. Fades, nets
        // and sticker states on one page then leave the other pages alone.
        s.icons = base::cast<Icons>(_strip->icons()->duplicate());
        s.icons->setVisible(false);
        s.icons->setTouchable(false);
        s.icons->icon_alien_jumping()->setTouchListener(self);
        s.icons->icon_book()->setTouchListener(self);
        s.icons->sticker()->setTouchListener(self);
        s.icons->unfold()->setTouchListener(self);
        auto* container = static_cast<velbric::core::NodeGroup*>(s.group->getNodeById("icons_container").get());
        container->addNode(s.icons);
        s.group->setX(static_cast<double>(i) * Pages::kWidth);
    }
    _strip->setTouchListener(self);
    addNode(_strip);

    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(CommonLayout::MODE_HOME_HELP);
    addNode(_commonLayout);
    setButtonsListener(this);

    WorkshopMemory& memory = WorkshopMemory::get();
    if (!memory.hubToured) {
        // Marked before the tour plays, so that a tour left halfway does not start again on the
        // next visit.
        memory.hubToured = true;
        _idle.cancel();
        _commonLayout->setMode(CommonLayout::MODE_SKIP_TOP_LEFT);
        setCurrent(0);
        _guide->tour();
        return;
    }
    const auto remembered = std::find_if(_screens.begin(), _screens.end(),
                                         [&](const Screen& s) { return s.group->tag() == memory.screen; });
    // An empty or unknown remembered tag, as after the home button, opens the first page.
    if (remembered == _screens.end()) {
        setCurrent(0);
        return;
    }
    setCurrent(static_cast<int>(remembered - _screens.begin()));
    _strip->setX(Pages::xOf(_current));
    // A toy is not put back: show would start its timer and open its scene again. A shape is
    // placed with 0 seconds, so it already lies on the bench when the hub appears.
    if (!memory.shape.empty() && !remembered->toys()) {
        if (base::Ref<Node> blueprint = remembered->group->getNodeByTag(memory.shape, false)) {
            show(blueprint, 0);
        }
    }
}

// Only records the page, here and in WorkshopMemory; moving the strip is left to the caller. An
// index outside the four screens makes at() throw.
void Activity::setCurrent(int screen)
{
    _current = screen;
    WorkshopMemory::get().screen = _screens.at(static_cast<size_t>(screen)).group->tag();
}

// The idle countdown has its own timers, so cancelling _delays on a tap does not drop it. The hold
// is set before those timers advance, so that a hint does not fall due in a frame where the guide
// is already playing.
void Activity::update(double elapsed)
{
    _delays.advance(elapsed);
    _idle.hold(_guide->playing());
    _idleDelays.advance(elapsed);
}

void Activity::idleFrom(double seconds)
{
    _idle.wait(seconds);
}

void Activity::skipTour()
{
    tween::killTweensOf(_commonLayout->hand());
    _commonLayout->setMode(CommonLayout::MODE_HOME_HELP);
    _guide->interrupt();
    _strip->setTouchable(true);
    // A page turn still under way would pull against the glide back to the first page, so it is
    // stopped first.
    tween::killTweensOf(_strip);
    tween::to(_strip, kPageTurn, {.x = 0});
    setCurrent(0);
    _idle.setRung(0);
    _idle.wait(kIdleAfterSkip);
}

void Activity::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (!_strip || leaving()) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    // Any touch, wherever it lands, restarts the idle count and cuts the guide short.
    _idle.reset(true);
    _guide->interrupt();
    Node* node = touch.node();
    if (node != nullptr && node != _strip.get() && !node->tag().empty()) {
        // Tagged nodes act when the finger goes down. Their moves and ends are swallowed by the
        // return below, so a finger moving on a blueprint does not drag the strip.
        if (touch.isBegan()) {
            touchTagged(*node);
        }
        return;
    }
    drag(touch);
}

void Activity::drag(const velbric::core::Touch& touch)
{
    const double x = touch.globalX();
    if (touch.isBegan()) {
        // A touch that begins while the pages are locked does not become a drag, and its end is
        // then ignored too.
        _dragging = !_locked;
        if (_dragging) {
            // Keeps the finger's place on the strip. With the strip at 0 and the finger down at
            // 700 the offset is 700; moving to 500 asks for x -200, which Pages::clamp then
            // limits.
            _offsetX = x - _strip->x();
            _firstClick = _strip->x();
        }
    } else if (touch.isEnded()) {
        if (!_dragging) {
            return;
        }
        _dragging = false;
        if (_strip->x() == _firstClick) {
            return;  // a tap
        }
        const int page = Pages::settle(_firstClick, _strip->x());
        setCurrent(page);
        // Locked until the turn is done, so that a new drag cannot seize the strip midway.
        lockPages(true);
        tween::to(_strip, kPageTurn, {.x = Pages::xOf(page)}).onComplete(this, [this] { lockPages(false); });
    } else if (_dragging && !_locked) {
        _strip->setX(Pages::clamp(x - _offsetX));
    }
}

void Activity::lockPages(bool locked)
{
    _locked = locked;
}

// Climbs from the node through its parents until it meets a page's group, so it also works for
// buttons deep inside a page. A node outside the four pages gives -1.
int Activity::screenOf(const Node& node) const
{
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        for (size_t i = 0; i < _screens.size(); ++i) {
            if (n == _screens[i].group) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

void Activity::touchTagged(Node& node)
{
    // A tap on a blueprint or a button cancels what the hub had pending, and the strip rests.
    _delays.cancelAll();
    // The cancelled timer's handle is forgotten with it.
    _toyTimer = 0;
    _strip->setTouchable(false);
    // Started after cancelAll, which would otherwise drop it and leave the strip untouchable.
    _delays.after(kTapLock, [this] { _strip->setTouchable(true); });
    const int index = screenOf(node);
    if (index < 0) {
        return;
    }
    Screen& screen = _screens[static_cast<size_t>(index)];
    // True for blueprints placed straight in the page. Buttons sit deeper, in icons_container, and
    // openActivity sets the page for them.
    if (node.parent() == screen.group) {
        setCurrent(index);
    }
    const std::string tag = node.tag();
    if (isButton(tag)) {
        openActivity(node);
        return;
    }
    base::Ref<Node> blueprint(&node);
    // A second tap on the blueprint already on the bench sends it home.
    if (screen.bench == blueprint) {
        hide(index);
        return;
    }
    _commonLayout->help()->setVisible(true);
    if (screen.bench) {
        hide(index);
        // The wait equals the time hide takes to glide the old blueprint home, so the two do not
        // share the bench. The captured reference keeps the new one alive until then.
        _delays.after(kCarry, [this, blueprint] { show(blueprint); });
    } else {
        show(blueprint);
    }
}

// Needs a node that lies on one of the pages, as the screen is looked up from it without a test
// for -1. The home position is read before the node moves, because hide sends it back there;
// calling this for a node already on the bench would make the bench its home. With seconds at 0
// the node is placed at once.
void Activity::show(const base::Ref<Node>& node, double seconds)
{
    Screen& screen = _screens.at(static_cast<size_t>(screenOf(*node)));
    screen.homeX = node->x();
    screen.homeY = node->y();
    tween::killTweensOf(node);
    if (seconds > 0) {
        tween::to(node, seconds, {.x = kBenchX, .y = kBenchY});
    } else {
        node->setX(kBenchX);
        node->setY(kBenchY);
    }
    const std::string tag = node->tag();
    screen.shape = tag;
    playName(tag);
    Icons& icons = *screen.icons;
    if (screen.toys()) {
        _commonLayout->help()->setVisible(false);
        icons.setVisible(false);
        screen.bench = node;
        lockPages(true);
        // Opens the toy without another tap. A tap on a blueprint or button before then cancels
        // this, and the pages stay locked until hide.
        _toyTimer = _delays.after(kToyWait, [this, node] { openActivity(*node); });
    } else {
        tween::killTweensOf(&icons);
        icons.setAlpha(0);
        icons.setVisible(true);
        tween::to(&icons, kButtonsFade, {.alpha = 1}).delay(kButtonsDelay);
        icons.icon_book()->setAnimationListener(this);
        icons.icon_book()->seekAndPlay(0);
        const bool sphere = tag == "sphere";
        // A sphere cannot be laid out flat, so its unfolding button is hidden.
        icons.icon_alien_jumping()->setVisible(!sphere);
        if (!sphere) {
            icons.icon_alien_jumping()->setAnimationListener(this);
            icons.icon_alien_jumping()->seekAndPlay(0);
        }
        auto& nets = *icons.unfold();
        for (int i = 0; i < nets.nodeCount(); ++i) {
            Node& net = nets.getNodeAt(i);
            // Shows only the nets whose id holds the tag between underscores: for a cube that is
            // _cube_. The underscores keep a tag from matching inside a longer word.
            net.setVisible(net.id().find("_" + tag + "_") != std::string::npos);
        }
        const int state = tag == "pyramid" ? -1 : stickerState(tag);
        icons.sticker()->setVisible(state >= 0);
        if (state >= 0) {
            icons.sticker()->setSequenceListener(this);
            icons.sticker()->setState(state, 0);
        }
        screen.bench = node;
    }
    icons.setTouchable(true);
}

// Undoes show: the blueprint glides back, the buttons fade and stop taking touches, help returns
// and the pages unlock. With an empty bench it does nothing. The bench is cleared only after the
// tween has been given its node.
void Activity::hide(int index)
{
    Screen& screen = _screens.at(static_cast<size_t>(index));
    if (!screen.bench) {
        return;
    }
    tween::killTweensOf(screen.bench);
    tween::to(screen.bench, kCarry, {.x = screen.homeX, .y = screen.homeY});
    tween::killTweensOf(screen.icons);
    tween::to(screen.icons, kButtonsFade, {.alpha = 0});
    screen.icons->setTouchable(false);
    screen.bench = nullptr;
    _commonLayout->help()->setTouchable(true);
    _commonLayout->help()->setVisible(true);
    lockPages(false);
}

void Activity::playName(const std::string& tag)
{
    ActivityData& d = *_data;
    base::Ref<velbric::assets::Audio> line;
    const std::pair<const char*, base::Ref<velbric::assets::Audio>> names[] = {
        {"cone", d.audio_mvo_nb6_button_cone()},
        {"cube", d.audio_mvo_nb6_button_cube()},
        {"cylinder", d.audio_mvo_nb6_button_cylinder()},
        {"pyramid", d.audio_mvo_nb6_button_pyramid()},
        {"prism", d.audio_mvo_nb6_button_rectprism()},
        {"sphere", d.audio_mvo_nb6_button_sphere()},
        {"car", d.audio_mvo_tf25_car()},
        {"bear", d.audio_mvo_tf25_teddybear()},
        {"box", d.audio_mvo_tf25_jackinthebox()},
        {"helicopter", d.audio_mvo_tf25_helicopter()},
        {"dragon", d.audio_mvo_tf25_dragon()},
        {"house", d.audio_mvo_tf25_house()},
        {"robot", d.audio_mvo_tf25_robot()},
        {"rocket", d.audio_mvo_tf25_rocket()}};
    for (const auto& [name, audio] : names) {
        if (tag == name) {
            line = audio;
        }
    }
    // A tag without a line changes nothing, so a voice already speaking is not cut off.
    if (line) {
        shared::stopMedia(shared::media::kVoices);
        line->play();
    }
}

void Activity::openActivity(Node& node)
{
    const int index = screenOf(node);
    if (index < 0 || leaving()) {
        return;
    }
    Screen& screen = _screens[static_cast<size_t>(index)];
    const std::string tag = node.tag();
    const bool button = isButton(tag);
    if (button) {
        shared::stopMedia(shared::media::kVoices);
        (tag == "book"    ? _data->audio_mvo_sw9_shapefacts()
         : tag == "alien" ? _data->audio_mvo_sw9_unfoldit()
                          : _data->audio_mvo_sw9_stickers())
            ->play();
    }
    // Toys are tagged by name, such as car or robot, and share one entry. The scene is made for
    // the toy's own tag, but for a button it is made for the shape on the bench: book with a cube
    // there makes Shapefacts for cube.
    const std::string kind = button ? tag : std::string("toy");
    const auto opening = std::ranges::find(kOpenings, kind, &Opening::button);
    if (opening == kOpenings.end()) {
        return;  // Its activity is not built yet: the line alone.
    }
    // Made first: its bindings read its scene file now, and a file that cannot be read leaves the
    // bench as it was and says so.
    _next = makeScreen(kind, [&] { return opening->make(button ? screen.shape : tag); });
    if (!_next) {
        return;
    }
    WorkshopMemory& memory = WorkshopMemory::get();
    // Left empty for a toy, so that on return its page comes back with a clear bench.
    memory.shape = button ? screen.shape : std::string();
    setCurrent(index);
    _commonLayout->help()->setVisible(false);
    screen.character->setSequenceListener(this);
    screen.character->setState(ActivityData::SEQUENCE_MIPPO_STATE_WAITING_TO_HAMMERING, 0);
    tween::killTweensOf(screen.icons);
    tween::to(screen.icons, kIconsFade, {.alpha = 0}).delay(kIconsFadeDelay);
    screen.dust->setAlpha(0);
    base::Ref<velbric::ui::AnimationNode> dust(screen.dust);
    // The cloud's animation starts with the fade, after the delay, and not while it is still
    // invisible. The lambda holds its own reference to the node.
    tween::to(dust, kDustRise, {.alpha = 1}).delay(kDustDelay).onStart(this, [dust] { dust->seekAndPlay(0); });
    // Leaves time for the hammering and dust. beforeLeaving cancels this timer and disposes of a
    // scene still waiting in _next.
    _delays.after(kOpenWait, [this] {
        if (_next) {
            leaveFor(std::move(_next));
        }
    });
    _strip->setTouchable(false);
}

void Activity::onAnimationEvent(const velbric::assets::AnimationEvent& event)
{
    if (event.type() != velbric::assets::AnimationEvent::FINISH || leaving()) {
        return;
    }
    for (const Screen& s : _screens) {
        if (!s.icons) {
            continue;
        }
        for (const auto& icon : {s.icons->icon_book(), s.icons->icon_alien_jumping()}) {
            // The event names an animation, not a node, so the icon is found by comparing. Its
            // replay goes through _delays, so a tap on a blueprint or button, or leaving, cancels
            // it.
            if (icon->animation() == event.animation()) {
                _delays.after(MathUtil::randomNumber(kReplayMin, kReplayMax), [icon] { icon->seekAndPlay(1); });
                return;
            }
        }
    }
}

void Activity::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH || leaving()) {
        return;
    }
    for (const Screen& s : _screens) {
        if (!s.icons) {
            continue;
        }
        for (velbric::ui::SequenceNode* node : {s.character, s.icons->sticker().get()}) {
            if (node->sequence() != event.sequence()) {
                continue;
            }
            base::Ref<velbric::ui::SequenceNode> again(node);
            const int state = event.sequence()->stateIndex();
            // The run-up to hammering passes straight into hammering, without a rest. Any other
            // finished state, hammering included, plays again after the random rest.
            if (node == s.character && state == ActivityData::SEQUENCE_MIPPO_STATE_WAITING_TO_HAMMERING) {
                node->setState(ActivityData::SEQUENCE_MIPPO_STATE_HAMMERING, kHammerings);
            } else {
                _delays.after(MathUtil::randomNumber(kReplayMin, kReplayMax),
                              [again, state] { again->setState(state, 0); });
            }
            return;
        }
    }
}

void Activity::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Node* node = event.node();
    if (node == nullptr || leaving() || !_commonLayout) {
        return;
    }
    const auto& tag = node->tag();
    if (tag == commonData().tag_common_home()) {
        // Going home forgets the page, so the next visit opens on the first one. The remembered
        // shape may stay, since it is read only once a page has been found.
        WorkshopMemory::get().screen.clear();
        leaveToMenu();
    } else if (tag == commonData().tag_common_skip()) {
        skipTour();
    } else if (tag == commonData().tag_common_help()) {
        _guide->help();
    }
}

// onDispose calls this as well, so it must bear running twice: _next is cleared after its disposal
// and the second run finds nothing to dispose.
void Activity::beforeLeaving()
{
    _delays.cancelAll();
    _idle.cancel();
    if (_next) {
        _next->dispose();  // Never shown: its scene data goes now.
        _next = nullptr;
    }
}

void Activity::onDispose()
{
    // Timers go first, because their callbacks use the guide, the strip and the screens released
    // below. With _strip and _commonLayout null, a late touch or button event returns early. The
    // base is disposed last.
    beforeLeaving();
    _guide.reset();
    _strip = nullptr;
    _commonLayout = nullptr;
    for (Screen& s : _screens) {
        s = {};
    }
    unit9::KidoraScene::onDispose();
}

}  // namespace units::unit9::activity
