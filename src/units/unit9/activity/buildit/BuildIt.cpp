/*
 * Runs the scene where a toy is put together from pieces dragged out of a tray. A drop goes to
 * checkCollision, which puts the piece in or counts a miss; the idle help and the rescue after a
 * third miss call the same function with force set, so each placement passes through put, which
 * stages the car and notices the last piece. finish then brings in the completed toy, and the end
 * of its animation leads to leave. _complete and _going shut out touches, prompts and help once
 * the toy is done or the scene is fading. The delayed steps need update to advance _delays.
 */
#include "units/unit9/activity/buildit/BuildIt.h"

#include <algorithm>
#include <utility>

#include "tween/Juggler.h"
#include "tween/Tween.h"
#include "units/shared/RunMemory.h"
#include "units/shared/common/Blink.h"
#include "units/shared/game/SoundsAside.h"
#include "units/unit9/activity/Activity.h"
#include "units/unit9/activity/buildit/Fitting.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit9::activity::buildit {

namespace {

using common::CommonLayout;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::display::Point;
using AudioRef = base::Ref<velbric::assets::Audio>;
using D = BuildItData;

/// The hand comes in from here, reaches the piece in 1 s and carries it to its place in 1 s.
constexpr Point kHandStart{100, 300};
constexpr double kHandReach = 1;
constexpr double kHandCarry = 1;
constexpr double kGlideBack = 0.3;
constexpr double kLeaveFade = 0.3;
constexpr double kDockFall = 0.3;
/// A filled place blinks in: five legs of 0.2 s from transparent, ending shown.
constexpr shared::common::FadeBlink kPlaceBlink{.leg = 0.2, .legs = 5, .from = 0, .to = 1};
/// The idle prompts' blink of the tray, the pieces and the back button: six legs, ending shown.
constexpr shared::common::FadeBlink kIdleBlink{.leg = 0.2, .legs = 6, .to = 0};
/// Mippo's states in the scene's sequence.
constexpr int kMippoSpeaking = D::SEQUENCE_MIPPO_STATE_SPEAKING;
constexpr int kMippoCheering = D::SEQUENCE_MIPPO_STATE_CHEERING;
constexpr int kMippoWaiting = D::SEQUENCE_MIPPO_STATE_WAITING;
/// Pieces whose ids hold these count towards the car's staging; its second one shows the cabin
/// and takes away the trestle under the base.
constexpr std::string_view kCarStaging[] = {"_2d_car_cylinder", "_2d_car_prism"};
constexpr int kCarStagingAt = 2;
// These are positions, not ids: the cabin is the car's first piece group, the base its third, and
// the trestle the third child inside the base. Reordering the layout means changing them.
constexpr int kCabinGroup = 0;
constexpr int kBaseGroup = 2;
constexpr int kTrestlePart = 2;

/// One toy: its atlas and the sound it makes when finished.
struct Toy {
    std::string_view tag;
    // Pointers to members let the table be constant while each scene loads from its own data
    // object.
    base::Ref<velbric::assets::TextureAtlas> (D::*atlas)() const;
    AudioRef (D::*effect)() const;
};
constexpr Toy kToys[] = {
    {"bear", &D::atlas_bear, &D::audio_sfx_cutebear},
    {"box", &D::atlas_box, &D::audio_sfx_jackmusic},
    {"car", &D::atlas_car, &D::audio_sfx_carhonk},
    {"dragon", &D::atlas_dragon, &D::audio_sfx_dragon},
    {"helicopter", &D::atlas_helicopter, &D::audio_sfx_helicopter},
    {"house", &D::atlas_house, &D::audio_sfx_doorbell},
    {"robot", &D::atlas_robot, &D::audio_sfx_robot},
    {"rocket", &D::atlas_rocket, &D::audio_sfx_rocket},
};

// An unknown tag throws instead of falling back to some toy. The constructor calls this before it
// loads anything, so the later lookups with the same _toy find their row.
const Toy& toyOf(const std::string& tag)
{
    const auto* toy = std::ranges::find(kToys, tag, &Toy::tag);
    if (toy == std::end(kToys)) {
        throw base::ArgumentError("BuildIt", "no such toy", tag);
    }
    return *toy;
}

/// The name of each solid, in the order of `fitting::Solid`.
constexpr AudioRef (D::*kNames[])() const = {
    &D::audio_mvo_nb6_button_cone,    &D::audio_mvo_nb6_button_cube,      &D::audio_mvo_nb6_button_cylinder,
    &D::audio_mvo_nb6_button_pyramid, &D::audio_mvo_nb6_button_rectprism, &D::audio_mvo_nb6_button_sphere,
};
/// The wrong-drop lines, in their rotation's order.
constexpr AudioRef (D::*kWrong[])() const = {&D::audio_vo_tf9_sorry, &D::audio_vo_tf9_oops, &D::audio_vo_tf9_whoops};

/// Puts `node` so that the middle of its bottom edge is at `at` (stage coordinates of a node that
/// stands in groups at the origin).
void hangAt(Node& node, const Node& space, Point at)
{
    // The node moves by the gap between its present bottom middle and the wanted one. With the
    // node at x 40, bounds from 30 to 70 and a target of 100, the new x is 40 + 100 - 50 = 90.
    // Scaled or rotated groups above it would make this sum wrong.
    const auto b = node.getBounds(&space);
    node.setPosition(node.x() + at.x - (b.x + b.width / 2), node.y() + at.y - b.bottom());
}

Point centreOf(const Node& node, const Node& space)
{
    const auto b = node.getBounds(&space);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace

BuildIt::BuildIt(std::string toy)
    : unit9::KidoraScene(base::make<BuildItData>()),
      _toy(std::move(toy)),
      _idle(_delays, {.first = kIdleFirst,
                      .later = kIdleAfterShow,
                      .prompt = [this](int rung) { return idlePrompt(rung); },
                      .holdsAtPrompt = true})
{
    const Toy& row = toyOf(_toy);
    _data = base::cast<BuildItData>(base::Ref<velbric::core::SceneData>(sceneData()));
    setLeavingStops(shared::media::kAll);
    // Made a second before it shows: its pages and lines are read and decoded on workers
    // meanwhile, so that its synchronous start waits for none of them.
    _data->atlas_activity()->prefetch();
    ((*_data).*row.atlas)()->prefetch();
    shared::game::decodeSoundsAside(*_data);
}

void BuildIt::onAddedToStage()
{
    // Being added to the stage again must not build the scene twice: that would load a second
    // layout and empty _placed.
    if (!_prepared) {
        _prepared = true;
        prepareActivity();
    }
    unit9::KidoraScene::onAddedToStage();
}

// Once a piece is removed, the group's first child is a place, whose id fails isPiece, so a filled
// group stops waiting without any flag. A hidden piece, such as the cabin before its staging, does
// not count either.
bool BuildIt::waiting(const NodeGroup& group)
{
    if (group.nodeCount() == 0) {
        return false;
    }
    const Node& first = group.getNodeAt(0);
    return fitting::isPiece(first.id()) && first.visible();
}

void BuildIt::prepareActivity()
{
    shared::stopMedia(shared::media::kSounds);
    _data->audio_music_buildit()->play(-1);
    _data->audio_music_buildit()->setVolume(kMusicVolume);

    _screen = _data->layout_activity_layout();
    _data->loadResources(false, false, false, true);
    _data->atlas_activity()->loadResources();
    _carPieces = 0;
    _placed.clear();
    _screen->mippo()->setSequenceListener(this);
    _screen->mippo()->setState(kMippoSpeaking, 0);
    addNode(_screen);

    ((*_data).*toyOf(_toy).atlas)()->loadResources();
    base::Ref<NodeGroup> objects = _data->layout_objects();
    _object = base::cast<NodeGroup>(objects->getNodeById(_toy));
    // The wanted toy is taken out of the layout of all toys before that layout is disposed, so
    // that it does not go down with the others; _object keeps it alive in between.
    objects->removeNode(*_object);
    objects->dispose();
    _completed = base::cast<velbric::ui::AnimationNode>(_object->getNodeById("completed"));
    // The finished toy is loaded from the start but transparent; finish fades it in.
    _completed->setAlpha(0);
    _pieces = base::cast<NodeGroup>(_object->getNodeById("pieces"));
    _screen->container()->addNode(_object);
    initPieces();

    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(CommonLayout::MODE_BACK);
    // This must come before the flag is set at the end, because startIntro reads it to decide on
    // the demonstration. The flag is set as soon as the intro is started, so a child who leaves
    // halfway through is not shown the hand in the next build.
    startIntro();
    addNode(_commonLayout);
    setButtonsListener(this);
    shared::RunMemory::of(9).get<BuildItMemory>().taught = true;
}

// In each group the first child is the piece and the rest are its places. The places are made
// transparent, not invisible, and kPlaceBlink later brings the filled one up to full alpha.
void BuildIt::initPieces()
{
    for (int i = 0; i < _pieces->nodeCount(); ++i) {
        auto& group = dynamic_cast<NodeGroup&>(_pieces->getNodeAt(i));
        Node& piece = group.getNodeAt(0);
        piece.setTouchListener(static_cast<Node*>(this));
        // The tray position is noted now, before any drag or demonstration can move the piece;
        // each miss flies it back to this point. The key is the group, since the piece itself
        // leaves the tree when placed.
        _state[&group] = Piece{.home = {piece.x(), piece.y()}};
        for (int p = 1; p < group.nodeCount(); ++p) {
            group.getNodeAt(p).setAlpha(0);
        }
    }
}

void BuildIt::startIntro()
{
    _script = base::make<common::Script>(this, _commonLayout);
    common::Script& s = *_script;
    s.setUntouchable(_screen);
    s.audio(_data->audio_vo_sw28_letshelpmipopbuild());
    if (!shared::RunMemory::of(9).get<BuildItMemory>().taught) {
        s.call([this] {
            // A toy without a piece tagged "tutorial" just gets the spoken lines.
            if (base::Ref<Node> group = _pieces->getNodeByTag("tutorial")) {
                demonstrate(dynamic_cast<NodeGroup&>(*group));
            }
        });
        s.audio(_data->audio_vo_sw29_moveshapesfrombottom());
        s.audio(_data->audio_vo_sw29_nowyoubuild());
    }
    s.layout(CommonLayout::MODE_BACK_HELP);
    s.setTouchable(_screen);
    // The idle clock starts only here, after the spoken intro, so that the first prompt does not
    // talk over it.
    s.call([this] { resetIdle(); });
    s.play();
}

// Plays the hand carrying a group's piece to its first place and then returns the piece, so
// nothing is placed or counted. It needs both a piece and a place, hence the check for two
// children. The tweens run on their own, so a script that calls this goes straight on to its next
// line.
void BuildIt::demonstrate(NodeGroup& group)
{
    if (group.nodeCount() < 2) {
        return;
    }
    const base::Ref<Node> hand = _commonLayout->hand();
    base::Weak<Node> piece(&group.getNodeAt(0));
    const Point home{group.getNodeAt(0).x(), group.getNodeAt(0).y()};
    const Point from = centreOf(group.getNodeAt(0), *this);
    const Point to = centreOf(group.getNodeAt(1), *this);
    // An earlier showing may still be moving the same hand; two sets of tweens would pull it both
    // ways.
    tween::killTweensOf(hand);
    hand->setPosition(kHandStart.x, kHandStart.y);
    hand->setVisible(true);
    tween::to(hand, kHandReach, {.x = from.x, .y = from.y}).ease(tween::ease::linear);
    // The delay equals the length of the first tween, so the carry begins at 1 s, just as the hand
    // reaches the piece, and ends at 2 s.
    tween::to(hand, kHandCarry, {.x = to.x, .y = to.y})
        .delay(kHandReach)
        .ease(tween::ease::linear)
        .onUpdate(this,
                  [this, hand, piece] {
                      // The piece may be placed or disposed while the hand is still moving, so it
                      // is held weakly and checked at each update.
                      if (Node* p = piece.peek(); p != nullptr && !p->disposed()) {
                          hangAt(*p, *this, {hand->x(), hand->y()});
                      }
                  })
        .onComplete(this, [hand, piece, home] {
            if (Node* p = piece.peek(); p != nullptr && !p->disposed()) {
                p->setPosition(home.x, home.y);
            }
            hand->setVisible(false);
        });
}

// Handles touches on pieces that are still in the tray's groups. A placed piece has no parent, so
// late events from its touch stop at the first check. Each accepted touch also restarts the idle
// clock and ends a running script.
void BuildIt::onTouchEvent(velbric::core::TouchEvent& event)
{
    Node* piece = event.node();
    if (piece == nullptr || leaving() || _going || _complete || piece->parent() == nullptr ||
        piece->parent()->parent() != _pieces.get()) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    resetIdle();
    stopScript();
    if (touch.isBegan()) {
        piece->animator().reset();  // a piece still gliding home is taken where it is
        _drag.pickUp(base::Ref<Node>(piece), touch, shared::Follow::Hanging, shared::Raise::Group);
    } else if (touch.isMoved()) {
        // Moves and ends count only for the piece the drag holds. After an idle prompt has taken a
        // piece from a resting finger, the rest of that touch does nothing.
        if (_drag.node() == piece) {
            _drag.follow(touch);
        }
    } else if (touch.isEnded() && _drag.node() == piece) {
        // The drag lets go before the drop is judged, because put may remove the piece and miss
        // hands it back to the drag to fly home.
        base::Ref<Node> dropped = _drag.release();
        checkCollision(*dropped, false);
    }
}

// Looks through the piece's own group only, in child order, and takes the first free place that
// fits. With force the overlap is not asked for, so the first free place wins wherever the piece
// lies. If a forced call finds no free place, it changes nothing and counts no miss.
bool BuildIt::checkCollision(Node& piece, bool force)
{
    NodeGroup* group = piece.parent();
    if (piece.disposed() || group == nullptr || group->parent() != _pieces.get()) {
        return false;  // placed meanwhile
    }
    const auto bounds = piece.getBounds(this);
    for (int i = 1; i < group->nodeCount(); ++i) {
        Node& place = group->getNodeAt(i);
        const std::string base(fitting::baseId(place.id()));
        // Filled places are compared by base id, so filling "a#1" also closes "a#2", in this group
        // and in the others.
        if (std::ranges::find(_placed, base) != _placed.end()) {
            continue;
        }
        if (force || fitting::fits(bounds, place.getBounds(this))) {
            // One entry is added for each piece put in; put compares their number with the number
            // of groups, so the entry has to be there before the call.
            _placed.push_back(base);
            put(piece, place);
            return true;
        }
    }
    if (!force) {
        miss(piece);
    }
    return false;
}

void BuildIt::sayShape(const Node& piece)
{
    const fitting::Solid solid = fitting::solidOf(piece.id());
    // None must be turned away before the lookup: its value is 6, one past the last index of
    // kNames.
    if (solid == fitting::Solid::None) {
        return;
    }
    shared::stopMedia(shared::media::kVoices);
    ((*_data).*kNames[static_cast<int>(solid)])()->play();
}

// Swaps the piece for its place: the solid is named, the piece leaves the tree and the place
// blinks into view. The order matters, since stageCar and waiting rely on the piece being gone
// from its group.
void BuildIt::put(Node& piece, Node& place)
{
    sayShape(piece);
    const base::Ref<Node> keep(&piece);  // its touch may be the one delivering this
    piece.removeFromParent(true);
    tween::killTweensOf(&place);
    kPlaceBlink.play(place);
    stageCar(piece);  // its group's first child is now its place
    // Each group gives one piece, so the toy is complete when there are as many filled places as
    // groups.
    if (static_cast<int>(_placed.size()) == _pieces->nodeCount()) {
        finish();
    }
}

void BuildIt::stageCar(const Node& piece)
{
    const bool counts = std::ranges::any_of(kCarStaging, [&](std::string_view word) {
        return piece.id().find(word) != std::string::npos || piece.tag().find(word) != std::string::npos;
    });
    // The counter goes up only for a counting piece, and the test is for equality, so the staging
    // happens once. A cylinder first gives 1 and returns, a prism next gives 2 and stages, and a
    // further one gives 3 and returns. The last check ensures that the group indexes used below
    // exist.
    if (!counts || ++_carPieces != kCarStagingAt || _pieces->nodeCount() <= kBaseGroup) {
        return;
    }
    auto& cabinGroup = dynamic_cast<NodeGroup&>(_pieces->getNodeAt(kCabinGroup));
    Node& cabin = cabinGroup.getNodeAt(0);
    // Being visible is also what makes the cabin eligible for firstWaiting, and so for help and
    // the idle placement.
    cabin.setVisible(true);
    tween::killTweensOf(&cabin);
    kPlaceBlink.play(cabin);
    auto& baseGroup = dynamic_cast<NodeGroup&>(_pieces->getNodeAt(kBaseGroup));
    if (auto* base = dynamic_cast<NodeGroup*>(&baseGroup.getNodeAt(0));
        base != nullptr && base->nodeCount() > kTrestlePart) {
        base->getNodeAt(kTrestlePart).setVisible(false);
    }
}

// The count starts at -1 and kMisses is 3. The first miss sets 0 and plays a wrong-drop line, the
// second gives 1 and is silent, the third gives 2, which equals kMisses - 1, and announces the
// help. Later misses only send the piece back.
void BuildIt::miss(Node& piece)
{
    Piece& state = _state[piece.parent()];
    if (state.misses < 0) {
        state.misses = 0;
        shared::stopMedia(shared::media::kVoices);
        ((*_data).*kWrong[_wrongLines.next(static_cast<int>(std::size(kWrong))) - 1])()->play();
    } else if (++state.misses == kMisses - 1) {
        shared::stopMedia(shared::media::kVoices);
        _data->audio_vo_sw11_letmehelp()->play();
        // The glide home takes 0.3 s and this waits 1 s, so the piece is normally back in the tray
        // when it goes in. If the child has placed it by then, checkCollision sees that it left
        // its group and does nothing.
        _delays.after(kForceDelay, &piece, [this, &piece] { checkCollision(piece, true); });
    }
    _drag.fly(piece, state.home, {.seconds = kGlideBack});
}

void BuildIt::finish()
{
    // Set at once, not after the delay, so that no touch, prompt or help can act on the toy during
    // the second before it appears.
    _complete = true;
    _idle.cancel();
    _commonLayout->help()->setTouchable(false);  // nothing is left to help with
    _delays.after(kFinishDelay, [this] {
        tween::to(_completed, kFinishFade, {.alpha = 1}).onStart(this, [this] { playAnimation(); });
        // The first child is left out, so the finished toy has to be the first child of the
        // object; anywhere else it would be faded in and out at the same time.
        for (int i = 1; i < _object->nodeCount(); ++i) {
            tween::to(base::Ref<Node>(&_object->getNodeAt(i)), kFinishFade, {.alpha = 0});
        }
    });
    // The tray starts to fall right away, while the finished toy still waits for kFinishDelay.
    tween::to(_screen->dock(), kDockFall, {.y = kDockDrop});
}

void BuildIt::playAnimation()
{
    _commonLayout->help()->setVisible(false);
    ((*_data).*toyOf(_toy).effect)()->play();
    // The listener is this scene: the animation's FINISH event reaches onAnimationEvent, which
    // leaves.
    _completed->setAnimationListener(this);
    _completed->play(kFinishPlays);
}

// Gives the first group, in child order, with a visible unplaced piece, or null when there is
// none. The pointer is borrowed from _pieces.
NodeGroup* BuildIt::firstWaiting() const
{
    for (int i = 0; i < _pieces->nodeCount(); ++i) {
        auto& group = dynamic_cast<NodeGroup&>(_pieces->getNodeAt(i));
        if (waiting(group)) {
            return &group;
        }
    }
    return nullptr;
}

void BuildIt::placeShape()
{
    if (NodeGroup* group = firstWaiting()) {
        checkCollision(group->getNodeAt(0), true);
    }
}

void BuildIt::resetIdle()
{
    if (!_complete && !_going) {
        _idle.reset(true);
    }
}

void BuildIt::stopScript()
{
    if (_script && _script->playing()) {
        _script->stop();
    }
}

// Plays one rung of the ladder as a script and returns whether another follows: true for 0 and 1,
// false for the back-button prompt. The screen takes no touches until the script's end.
bool BuildIt::idlePrompt(int rung)
{
    if (_complete || _going) {
        return false;
    }
    if (_drag.node() != nullptr) {
        // A finger held still on a piece sends nothing; the prompt takes the screen from it.
        const base::Ref<Node> held = _drag.release();
        // The piece goes home without a miss being counted, since the child did not drop it.
        _drag.fly(*held, _state[held->parent()].home, {.seconds = kGlideBack});
    }
    stopScript();
    _script = base::make<common::Script>(this);
    common::Script& s = *_script;
    s.setUntouchable(_screen);
    switch (rung) {
        case 0:
            s.call([this] {
                kIdleBlink.play(*_screen->dock());
                for (int i = 0; i < _pieces->nodeCount(); ++i) {
                    auto& group = dynamic_cast<NodeGroup&>(_pieces->getNodeAt(i));
                    if (fitting::isPiece(group.getNodeAt(0).id())) {
                        kIdleBlink.play(group);
                    }
                }
            });
            s.audio(_data->audio_vo_sw29_moveshapesfrombottom());
            s.call([this] {
                if (!_complete) {
                    // The next wait is started by the script after the spoken line, so the 10 s do
                    // not include the line itself.
                    _idle.wait(kIdleAfterShow);
                }
            });
            break;
        case 1:
            s.audio(_data->audio_vo_sw11_letmehelp());
            s.call([this] {
                if (!_complete) {
                    // The wait has to start before the piece is placed. If that piece completes
                    // the toy, finish cancels the wait; in the other order a prompt would be left
                    // running after the toy is done.
                    _idle.wait(kIdleAfterPlace);
                }
                placeShape();  // the last piece finishes the toy, which ends the ladder
            });
            break;
        default:
            s.call([this] { kIdleBlink.play(*_commonLayout->back()); });
            s.audio(_data->audio_vo_sw5_tapthisbuttontogoback());
            break;
    }
    s.setTouchable(_screen);
    s.play(false, false);
    return rung < 2;
}

void BuildIt::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Node* node = event.node();
    if (node == nullptr || leaving() || _going) {
        return;
    }
    const std::string& tag = node->tag();
    if (tag == commonData().tag_common_back()) {
        // Back works even when the toy is complete, while help does not.
        leave();
    } else if (tag == commonData().tag_common_help() && !_complete) {
        resetIdle();
        stopScript();
        const base::Ref<velbric::ui::Button> help = _commonLayout->help();
        _script = base::make<common::Script>(this);
        // Help is blocked along with the screen until the line ends, so repeated taps cannot stack
        // up demonstrations.
        _script->setUntouchable(help, _screen)
            .call([this] {
                if (NodeGroup* group = firstWaiting()) {
                    demonstrate(*group);
                }
            })
            .audio(_data->audio_vo_sw29_moveshapesfrombottom())
            .setTouchable(_screen, help)
            .play(false, false);
    }
}

void BuildIt::onAnimationEvent(const velbric::assets::AnimationEvent& event)
{
    if (event.type() == velbric::assets::AnimationEvent::FINISH && _complete) {
        leave();
    }
}

void BuildIt::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH || event.sequence() == nullptr || leaving()) {
        return;
    }
    // Each finished state leads to the next: cheering to speaking, speaking to waiting. Nothing
    // follows waiting.
    const int state = event.sequence()->stateIndex();
    if (state == kMippoCheering) {
        _screen->mippo()->setState(kMippoSpeaking, 0);
    } else if (state == kMippoSpeaking) {
        _screen->mippo()->setState(kMippoWaiting, 0);
    }
}

void BuildIt::leave()
{
    if (_going || leaving()) {
        return;
    }
    // Set before the fade, so that a second tap or the animation's end during those 0.3 s cannot
    // open the workshop twice.
    _going = true;
    _idle.cancel();
    setTouchable(false);
    tween::to(this, kLeaveFade, {.alpha = 0}).onComplete(this, [this] {
        openOrMenu("bench", [] { return base::make<Activity>(); });
    });
}

void BuildIt::update(double elapsed)
{
    // The forced placement and the finishing fade are timed here, so they stand still whenever the
    // scene is not updated.
    _delays.advance(elapsed);
}

void BuildIt::beforeLeaving()
{
    _idle.cancel();
    // A forced placement or finishing fade still pending must not start while the scene is being
    // left.
    _delays.cancelAll();
}

void BuildIt::onDispose()
{
    _idle.cancel();
    _script = nullptr;
    // The keys are bare pointers to the groups, so the map is emptied before the references to the
    // toy are let go.
    _state.clear();
    _completed = nullptr;
    _pieces = nullptr;
    _object = nullptr;
    _screen = nullptr;
    _commonLayout = nullptr;
    unit9::KidoraScene::onDispose();
}

}  // namespace units::unit9::activity::buildit
