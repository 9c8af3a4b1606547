/*
 * Plays one floor from its deal to the last closed window. deal() fills the shapes container;
 * touch() turns touches into drags that drop() resolves as swaps, and check() then looks for
 * sorted rows. The third sorted row sets off a chain of stage timers: showCharacters(), then
 * activateSplashMode(), in which touches pop shapes, then closeWindow() for each window, the ninth
 * of which leads to Game::upRound(). Windows are looked up by tag, so the tags record what stands
 * where. A shape's touchable flag tells whether its row is still open, its visible flag whether it
 * is still unpopped.
 */
#include "units/unit8/game/Floor.h"

#include <any>
#include <utility>

#include "tween/Juggler.h"
#include "units/shared/common/GlowStrength.h"
#include "units/unit8/game/Game.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit8::game {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::display::Point;
using velbric::display::Rectangle;
using velbric::math::MathUtil;

namespace {

constexpr double kSwapOvershoot = 0.8;
constexpr double kFadeSeconds = 0.5;
/// The wave of glows over a sorted row: the reference first, then its three windows.
constexpr double kGlowStep = 0.2;
constexpr double kGlowRise = 0.2;
constexpr double kGlowHold = 0.3;
constexpr double kGlowFall = 0.2;
constexpr std::uint32_t kGlowColour = 0xFFFFFF;
constexpr double kGlowBlur = 30;
constexpr double kGlowResolution = 0.8;
constexpr double kCelebrationAfter = 2;
constexpr double kBonusAfterCelebration = 5;
constexpr double kBalloonFade = 0.3;
constexpr double kBalloonRise = 700;
constexpr double kBalloonRiseSeconds = 4;
constexpr double kBalloonSwaySeconds = 1;
constexpr double kSplatScale = 1.3;
constexpr double kTimeoutPopStep = 0.2;
// Twice the pop step, so that a shape left in window c has popped, at 0.2 * c s or sooner, by the
// time its window closes at 0.4 * c s.
constexpr double kTimeoutCloseStep = 0.4;
constexpr double kNextFloorAfter = 2;
const std::string kSplash = "splash";

// The pointer form of any_cast yields null for an empty mark, which is what Game::upRound()
// leaves, instead of throwing.
bool closed(const Node& area)
{
    const auto* mark = std::any_cast<std::string>(&area.userObject());
    return mark != nullptr && *mark == kSplash;
}

}  // namespace

base::Ref<AnimationNode> Floor::shape(const std::string& tag) const
{
    auto* stage = _game.staged<Game::Stage>();
    if (stage == nullptr || !stage->nodeGame) {
        return nullptr;
    }
    return base::cast<AnimationNode>(stage->nodeGame->shapes_container()->getNodeByTag(tag, false));
}

base::Ref<Node> Floor::area(int cell) const
{
    const auto& areas = *_game.stage<Game::Stage>().nodeGame->shapes_reference_areas();
    const std::string id =
        cell < grid::kCells ? "loader" + std::to_string(cell) : "reference" + std::to_string(cell - grid::kCells);
    return areas.getNodeById(id);
}

Point Floor::centre(int cell) const
{
    const auto bounds = area(cell)->getBounds(_game.stage<Game::Stage>().nodeGame.get());
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

grid::Kinds Floor::kinds() const
{
    grid::Kinds kinds;
    for (int c = 0; c < grid::kCells; ++c) {
        if (auto s = cell(c)) {
            kinds.cells.at(static_cast<std::size_t>(c)) = std::string(grid::kindOf(s->id()));
        }
    }
    const auto& refs = _game.stage<Game::Stage>().dataRoundsArray;
    for (std::size_t r = 0; r < refs.size() && r < kinds.rows.size(); ++r) {
        kinds.rows.at(r) = std::string(grid::kindOf(refs.at(r).shape->id()));
    }
    return kinds;
}

// Reference tags such as "reference1", and anything else but one digit from 0 to 8, give -1, which
// touch() takes as not draggable.
int Floor::cellOf(const Node& shape) const
{
    const std::string& tag = shape.tag();
    if (tag.size() == 1 && tag[0] >= '0' && tag[0] <= '8') {
        return tag[0] - '0';
    }
    return -1;
}

void Floor::setCellsTouchable(bool touchable)
{
    for (int c = 0; c < grid::kCells; ++c) {
        if (auto s = cell(c)) {
            s->setTouchable(touchable);
        }
    }
}

void Floor::moveTo(Node& node, int cell, std::function<void()> done)
{
    const Point to = centre(cell);
    tween::killTweensOf(&node);
    auto move = tween::to(&node, kSwapSeconds, {.x = to.x, .y = to.y}).ease(tween::ease::backOut(kSwapOvershoot));
    if (done) {
        move.onComplete(&_game, std::move(done));
    }
}

void Floor::deal()
{
    auto& stage = _game.stage<Game::Stage>();
    _game.data().audio_sfx_feet()->stop();
    auto container = stage.nodeGame->shapes_container();
    container->setAlpha(0);
    container->removeNodes(true);
    if (stage.tutorial == Game::TUTORIAL_NONE) {
        dealRound();
        stage.sorting = true;
        _game.idle().reset();
    } else {
        _game.tutorial().dealGrid();
    }
    tween::to(container, kFadeSeconds, {.alpha = 1});
    // finishSplashMode() leaves the layout untouchable; the next floor takes touches again from
    // here.
    stage.nodeGame->setTouchable(true);
}

// Needs Game::createRoundsData() to have filled an entry for each row: at() throws on a shorter
// array.
void Floor::dealRound()
{
    auto& stage = _game.stage<Game::Stage>();
    auto& container = *stage.nodeGame->shapes_container();
    const auto& refs = stage.dataRoundsArray;
    auto place = [&](const RoundsData::Entry& entry, const std::string& tag, int at, bool touchable) {
        auto copy = entry.shape->duplicateAs<AnimationNode>();
        copy->setColor(entry.color);
        copy->setRotation(static_cast<float>(entry.rotation));
        copy->setTag(tag);
        const Point p = centre(at);
        copy->setPosition(p.x, p.y);
        copy->setVisible(true);
        copy->setTouchable(touchable);
        container.addNode(copy);
    };
    for (int r = 0; r < grid::kRows; ++r) {
        place(refs.at(static_cast<std::size_t>(r)), "reference" + std::to_string(r), referenceArea(r), false);
    }
    const auto order = grid::deal([](std::array<int, grid::kCells>& entries) {
        const auto shuffled = MathUtil::randomizeArray(entries);
        std::copy(shuffled.begin(), shuffled.end(), entries.begin());
    });
    for (int c = 0; c < grid::kCells; ++c) {
        // The order holds an entry number for each window: if its item 4 is 2, window 4 gets a
        // copy of the third entry, the shape that row 2 asks for.
        place(refs.at(static_cast<std::size_t>(order.at(static_cast<std::size_t>(c)))), std::to_string(c), c, true);
    }
}

void Floor::touch(velbric::core::TouchEvent& event)
{
    const auto& touch = event.touch();
    auto* stage = _game.staged<Game::Stage>();
    Node* node = touch.node();
    if (stage == nullptr || node == nullptr || node->parent() != stage->nodeGame->shapes_container().get()) {
        return;
    }
    const int own = cellOf(*node);
    if (own < 0) {
        return;  // A reference shape.
    }
    auto shape = cell(own);
    if (stage->splashMode) {
        // A popped shape stays in the container, hidden, so a second touch must not count it
        // again.
        if (touch.isBegan() && shape->visible()) {
            pop(*shape, true);
        }
        return;
    }
    // Once the last row is sorted the idle prompt has been cancelled, and a touch must not start
    // it again.
    if (stage->sorting) {
        _game.idle().reset();
    }
    auto& drag = _game.drag();
    if (touch.isBegan()) {
        if (!velbric::assets::AudioManager::playing(velbric::assets::AudioType::VOICE)) {
            _game.nameOf(grid::kindOf(shape->id()))->play();
        }
        drag.pickUp(shape, touch, shared::Follow::Centred);
    } else if (touch.isMoved() && drag.node() == shape.get()) {
        drag.follow(touch);
    } else if (touch.isEnded() && drag.node() == shape.get()) {
        drag.release();
        drop(*shape);
    }
}

void Floor::drop(AnimationNode& shape)
{
    auto& stage = _game.stage<Game::Stage>();
    const int own = cellOf(shape);
    // The dropped shape's box from its place, against each window's from its middle: the first
    // window it overlaps whose shape may move takes it.
    const Rectangle carried{shape.x(), shape.y(), shape.width(), shape.height()};
    // A window that is empty or locked keeps a zero rectangle, so that an index in this array is
    // still a window number.
    std::array<Rectangle, grid::kCells> windows{};
    for (int c = 0; c < grid::kCells; ++c) {
        auto other = cell(c);
        if (other && other->touchable()) {
            const Point mid = centre(c);
            const auto bounds = area(c)->getBounds(stage.nodeGame.get());
            windows.at(static_cast<std::size_t>(c)) = {mid.x, mid.y, bounds.width, bounds.height};
        }
    }
    const auto target = shared::Drag::landsOn(carried, windows);
    if (!target) {
        moveTo(shape, own);
        return;
    }
    const int to = static_cast<int>(*target);
    _game.data().audio_sfx_shapesnap()->play();
    stage.nodeGame->setTouchable(false);
    // The shape's own window is among the candidates. Landing there makes `other` the shape
    // itself: the second move replaces the first, its end still unlocks the layout, and the
    // exchange of tags changes nothing.
    auto other = cell(to);
    moveTo(shape, to);
    moveTo(*other, own, [this] {
        if (auto* s = _game.staged<Game::Stage>()) {
            s->nodeGame->setTouchable(true);
        }
    });
    const std::string tag = shape.tag();
    // Tags change hands at once and not when the moves end: check() runs after 0.2 s, while the
    // shapes still slide for 0.3 s, and must already find the new order.
    shape.setTag(other->tag());
    other->setTag(tag);
    stage.timers.after(kCheckAfter, [this] { check(); });
}

void Floor::check()
{
    auto& stage = _game.stage<Game::Stage>();
    if (stage.tutorial != Game::TUTORIAL_NONE) {
        _game.tutorial().test();
        return;
    }
    const grid::Kinds now = kinds();
    for (int r = 0; r < grid::kRows; ++r) {
        auto first = cell(3 * r);
        // Row r covers windows 3r to 3r + 2. A sorted row has been locked by rowSorted(), so its
        // untouchable first shape keeps it from being counted twice; one swap can complete two
        // rows, and both are handled here.
        if (first && first->touchable() && grid::rowSorted(now, r)) {
            rowSorted(r);
        }
    }
}

void Floor::rowSorted(int row)
{
    auto& stage = _game.stage<Game::Stage>();
    auto& data = _game.data();
    std::array<base::Ref<Node>, 4> wave{shape("reference" + std::to_string(row)), cell(3 * row), cell(3 * row + 1),
                                        cell(3 * row + 2)};
    for (std::size_t k = 0; k < wave.size(); ++k) {
        auto node = wave.at(k);
        if (k > 0) {
            // The lock that drop() and check() read: from now on the shape neither moves nor gives
            // way.
            node->setTouchable(false);
        }
        auto glow =
            velbric::filters::FilterFactory::createGlowFilter(kGlowColour, 0, kGlowBlur, kGlowBlur, kGlowResolution);
        node->setFilter(glow);
        auto strength = base::make<shared::common::GlowStrength>(glow);
        // Each glow runs by itself: for k = 2 it starts at 0.4 s, is full at 0.6, starts to fade
        // at 0.9 and is gone at 1.1, when the filter comes off.
        tween::to(strength, kGlowRise, {.alpha = 1})
            .delay(kGlowStep * static_cast<double>(k))
            .onComplete(&_game, [this, strength, node] {
                tween::to(strength, kGlowFall, {.alpha = 0}).delay(kGlowHold).onComplete(&_game, [strength, node] {
                    node->setFilter(nullptr);
                });
            });
    }
    data.audio_sfx_completerow()->play();
    ++stage.rowsCompleted;
    if (stage.rowsCompleted == grid::kRows) {
        Game::stopVoices();
        // The first line is drawn at random, then the two alternate. The choice is kept in the
        // floor object, not the stage, so it carries on from one level to the next.
        if (!_aleDrawn) {
            _ale = static_cast<unsigned>(MathUtil::random(0, 1));
            _aleDrawn = true;
        }
        // say() and not a plain play(): the end of this line must reach Game::onAudioEvent(),
        // which schedules the line that follows it.
        _game.say(_ale == 0 ? data.audio_vo_ss4_roundfin1() : data.audio_vo_ss4_roundfin2());
        _ale = 1 - _ale;
        stage.sorting = false;
        _game.idle().cancel();
        stage.timers.after(kCelebrationAfter, [this] { showCharacters(); });
    } else if (stage.rowsCompleted == 1) {
        Game::stopVoices();
        data.audio_vo_ss4_rowlin()->play();
    }
}

void Floor::showCharacters()
{
    auto& stage = _game.stage<Game::Stage>();
    auto& game = *stage.nodeGame;
    const auto& windows = *game.characters_in_window();
    const std::array<base::Ref<SequenceNode>, 3> friends{windows.mippo_in_window(), windows.drakko_in_window(),
                                                         windows.bommi_in_window()};
    const auto& balloons = *game.balloons();
    const std::array<base::Ref<AnimationNode>, 3> kinds{
        balloons.flying_balloon_loop_1(), balloons.flying_balloon_loop_2(), balloons.flying_balloon_loop_3()};
    auto topLeft = [&](int cell) {
        const auto b = area(cell)->getBounds(&game);
        return Point{b.x, b.y};
    };
    for (int r = 0; r < grid::kRows; ++r) {
        auto& friendNode = *friends.at(static_cast<std::size_t>(r));
        const Point middle = topLeft(3 * r + 1);
        friendNode.setPosition(middle.x, middle.y);
        friendNode.setVisible(true);
        friendNode.setSequenceListener(&_game);
        friendNode.setState(1);  // window_celebration
        // Taking the first two of a shuffled three gives the sides different balloons: {2, 0, 1}
        // puts the third kind on the left and the first on the right.
        const auto pick = MathUtil::randomizeArray(std::array<int, 3>{0, 1, 2});
        for (int side = 0; side < 2; ++side) {
            auto balloon = kinds.at(static_cast<std::size_t>(pick.at(static_cast<std::size_t>(side))))->duplicate();
            const Point at = topLeft(3 * r + 2 * side);
            // The copy leaves the balloons group for the elements container, so the group's own
            // offset is added by hand.
            balloon->setPosition(at.x + balloons.x(), at.y + balloons.y());
            balloon->setAlpha(0);
            balloon->setVisible(true);
            game.elements_container()->addNode(balloon);
            tween::to(balloon, kBalloonFade, {.alpha = 1}).onComplete(&_game, [this, balloon] { upBalloon(*balloon); });
        }
    }
    _game.data().audio_cvo_cheer()->play();
    stage.timers.after(kBonusAfterCelebration, [this] { activateSplashMode(); });
}

void Floor::upBalloon(Node& balloon)
{
    const double delay = MathUtil::randomNumber(0, 0.5);
    const double sway = MathUtil::randomNumber(10, 30);
    const double x = balloon.x();
    base::Ref<Node> held(&balloon);
    tween::to(&balloon, kBalloonRiseSeconds, {.y = balloon.y() - kBalloonRise})
        .ease(tween::ease::sineInOut)
        .delay(delay)
        .onComplete(&_game, [held] {
            // The sway repeats without end, so it has to be killed here before the balloon is
            // removed.
            tween::killTweensOf(held.get());
            if (auto* parent = held->parent()) {
                parent->removeNode(*held, true);
            }
        });
    // From x = 300 with a sway of 20, this first second leads to 320; the tween that follows
    // swings between 320 and 280.
    tween::to(&balloon, kBalloonSwaySeconds, {.x = x + sway})
        .ease(tween::ease::sineInOut)
        .delay(delay)
        .onComplete(&_game, [this, held, x, sway] {
            tween::to(held, kBalloonSwaySeconds, {.x = x - sway}).ease(tween::ease::sineInOut).yoyo().repeat(-1);
        });
}

void Floor::activateSplashMode()
{
    auto& stage = _game.stage<Game::Stage>();
    stage.splashMode = true;
    stage.nodeGame->elements_container()->removeNodes(true);
    // rowSorted() has locked all nine shapes by now; popping needs their touches back.
    setCellsTouchable(true);
    stage.poppingTimer = stage.timers.after(stage.poppingTimeout, [this] { finishSplashMode(); });
}

void Floor::pop(AnimationNode& shape, bool count)
{
    auto& stage = _game.stage<Game::Stage>();
    _game.data().audio_sfx_shapesplat()->play();
    auto splat = stage.nodeGame->splashing()->splashing_form()->duplicateAs<AnimationNode>();
    splat->setScale(static_cast<float>(kSplatScale));
    splat->setColor(shape.color());
    // sequenceEvent() finds the splat by this tag when its window has closed.
    splat->setTag(shape.tag());
    splat->seekAndStop(MathUtil::random(1, 3));
    const int at = cellOf(shape);
    const Point p = centre(at);
    splat->setPosition(p.x, p.y);
    splat->setVisible(true);
    stage.nodeGame->elements_container()->addNode(splat);
    shape.setVisible(false);
    if (!count) {
        return;
    }
    const int row = at / 3;
    // The third pop of a row closes its windows one second apart: for row 2, window 6 after 0 s, 7
    // after 1 s and 8 after 2 s.
    if (++stage.splashRows.at(static_cast<std::size_t>(row)) == 3) {
        for (int k = 0; k < 3; ++k) {
            stage.timers.after(static_cast<double>(k), [this, cell = 3 * row + k] { closeWindow(cell); });
        }
    }
}

void Floor::finishSplashMode()
{
    auto& stage = _game.stage<Game::Stage>();
    stage.nodeGame->setTouchable(false);
    int k = 0;
    for (int c = 0; c < grid::kCells; ++c) {
        if (auto s = cell(c); s && s->visible()) {
            // k counts only the shapes still shown, while the closings go by window number: if 2
            // and 5 are left, they pop at 0 and 0.2 s and their windows close at 0.8 and 2 s.
            stage.timers.after(kTimeoutPopStep * k++, [this, c] {
                if (auto left = cell(c); left && left->visible()) {
                    pop(*left, false);
                }
            });
        }
        stage.timers.after(kTimeoutCloseStep * c, [this, c] { closeWindow(c); });
    }
}

void Floor::closeWindow(int cell)
{
    auto& stage = _game.stage<Game::Stage>();
    auto& data = _game.data();
    auto place = area(cell);
    // A window can be due twice, from a row popped in full and from finishSplashMode(); the mark,
    // set below as the closing starts, lets the first through and keeps cellsPopping a count of
    // distinct windows.
    if (closed(*place)) {
        return;
    }
    const auto& windows = *stage.nodeGame->characters_in_window();
    const int row = cell / 3;
    const base::Ref<SequenceNode>& source = row == 0   ? windows.mippo_in_window()
                                            : row == 1 ? windows.drakko_in_window()
                                                       : windows.bommi_in_window();
    (row == 0   ? data.audio_sfx_windowmippo()
     : row == 1 ? data.audio_sfx_windowdrakko()
                : data.audio_sfx_windowbommi())
        ->play();
    auto copy = source->duplicateAs<SequenceNode>();
    copy->setTag(std::to_string(cell));
    copy->setSequenceListener(&_game);
    copy->setState(0);  // closing_window
    place->setUserObject(kSplash);
    const auto b = place->getBounds(stage.nodeGame.get());
    copy->setPosition(b.x + windows.x(), b.y + windows.y());
    copy->setVisible(true);
    stage.nodeGame->elements_container()->addNode(copy);
    // The ninth closing is the floor's end. The bonus timer may still be pending when the child
    // has popped everything in time, and it must not start finishSplashMode() now.
    if (++stage.cellsPopping == grid::kCells) {
        stage.timers.cancel(stage.poppingTimer);
        stage.timers.after(kNextFloorAfter, [this] { _game.upRound(); });
    }
}

// True ends the search: Game::onSequenceEvent() hands an event on to the building only after
// false.
bool Floor::sequenceEvent(const velbric::assets::SequenceEvent& event)
{
    auto* stage = _game.staged<Game::Stage>();
    if (stage == nullptr || event.type() != velbric::assets::SequenceEvent::FINISH || event.state() == nullptr) {
        return false;
    }
    const std::string& state = event.state()->id();
    if (state == "window_celebration") {
        for (const auto& node : stage->nodeGame->characters_in_window()->getNodesByClass<SequenceNode>(false)) {
            if (base::cast<SequenceNode>(node)->sequence() == event.sequence()) {
                node->setVisible(false);
                return true;
            }
        }
    } else if (state == "closing_window") {
        auto& elements = *stage->nodeGame->elements_container();
        for (const auto& node : elements.getNodesByClass<SequenceNode>(false)) {
            if (base::cast<SequenceNode>(node)->sequence() != event.sequence()) {
                continue;
            }
            // The window's splat, added before its closing friend, goes under the shutter.
            for (const auto& other : elements.getNodesByTag(node->tag(), false)) {
                if (other != node) {
                    other->setVisible(false);
                    break;
                }
            }
            return true;
        }
    }
    return false;
}

}  // namespace units::unit8::game
