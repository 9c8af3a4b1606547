/*
 * Runs the find-the-colour part of a round: Martians rise from holes, or jump between them at
 * level 3, and the child taps the one wearing the target colour. Control moves on by callbacks:
 * the end of a voice line opens the doors, the end of the door sequence brings up a set, and a tap
 * or a time-out schedules the next set or counts a hit. `_part` is the index of the colour being
 * sought and `_tick` the hits made for it. `_aliensHole` holds the 1-based holes of the current
 * set; its first entry wears the target colour, and the animator of its last entry serves as the
 * turn's clock. When the last colour is found, a closing line leads to the colour mixing part.
 */
#include "units/unit3/whacamole/WhacamoleGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/Blink.h"
#include "units/unit3/whacamole/Whacamole.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit3::whacamole {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::math::MathUtil;
using velbric::ui::AnimationNode;
using velbric::ui::SequenceNode;
using D = WhacamoleData;

namespace {

constexpr shared::common::Blink kBlink{.count = 4, .shown = 0.1, .hidden = 0.1};
constexpr double kMissDelay = 2;     // before the next set after a time-out or a miss
constexpr double kJumpingDelay = 1;  // the same at level 3
// Wait between the hit Martian starting down and the next turn.
constexpr double kDownToNextTurn = 0.5;
constexpr double kDownLegs = 0.95;  // into a jump, the Martian reaches for the ground
constexpr double kPanelFade = 0.3;
constexpr double kSlotAlpha = 0.3;
constexpr double kTokenFlash = 0.1;
constexpr int kTokenFlashes = 8;

// Voice lines here are started right after this call, so a new line replaces the one still
// sounding.
void stopVoices()
{
    shared::stopMedia(shared::media::kVoices);
}

}  // namespace

// The idle clock counts its rungs from 0 and `_timerCount` from 1, so the first prompt is "vo_tap"
// and the later ones "vo_tap_to".
WhacamoleGame::WhacamoleGame(Whacamole& container)
    : _c(container), _idle(container.delays(), {.first = MAX_TIMEOUT, .later = MAX_TIMEOUT, .prompt = [this](int rung) {
                                                    _timerCount = rung + 1;
                                                    nonAlienSelected();
                                                    return true;
                                                }})
{
    // The hole artwork takes no touches, so it cannot catch a tap meant for a Martian.
    for (const char* tag : {"holesfront", "holesmiddle", "holesback"}) {
        _c.required(tag)->setTouchable(false);
    }
}

WhacamoleGame::~WhacamoleGame() = default;

// The idle callback captures `this`, so it is cancelled before the object goes.
void WhacamoleGame::onDispose()
{
    removeTimer();
}

// The opening turn of round 1, which lasts until the first hit. It has no time-out, a wrong tap
// leaves the other Martians up, and even at level 3 the Martians rise instead of jumping.
bool WhacamoleGame::firstTurn() const
{
    return _c.round() == 1 && _part == 0 && _tick == 0;
}

std::size_t WhacamoleGame::colorCount() const
{
    return _c.colors().size();
}

// `at()` throws once `_part` has reached the colour count, so code that can run after the last
// colour compares the two first, as `blinkTargetAlien()` does.
std::uint32_t WhacamoleGame::targetColor() const
{
    return _c.colors().at(static_cast<std::size_t>(_part))->regular();
}

std::uint32_t WhacamoleGame::alienColor(int hole) const
{
    return _aliens.at(hole - 1).mask->color();
}

// The tweens on these groups are the jumps of `jumpAliens()`, so a running one means the Martian
// is in the air.
bool WhacamoleGame::jumping(int hole) const
{
    return tween::juggler().isTweening(_aliens.at(hole - 1).group.get());
}

// Puts the scene at its starting state and plays one of three intro lines; `startGame()` follows
// when that line ends. `_aliensHole` is emptied so that the first set may use every hole.
void WhacamoleGame::init()
{
    const int level = _c.level();
    _audioBlocked = false;
    _jumpingMode = level == 3;
    _aliensHole.clear();
    _mippo = base::cast<SequenceNode>(base::Ref<Node>(&_c.overNode().getNodeAt(0)));

    _targetColorNode = _c.required<NodeGroup>("targetcolorgroup");
    _targetColorNode->setAlpha(0);
    if (level == 2) {
        dynamic_cast<NodeGroup&>(_targetColorNode->getNodeAt(0)).getNodeAt(1).setAlpha(0);
    }
    for (int i = 1; i <= NUM_MARKER_ALIEN; ++i) {
        _c.required("markeralien" + std::to_string(i))->setVisible(false);
    }
    for (int i = 1; i <= NUM_MAX_TARGET_COLOR; ++i) {
        auto slot = _c.required("finishcolorgroup" + std::to_string(i));
        // One slot per colour of the round: with five colours, slots 1 to 5 show and a later one
        // stays hidden.
        slot->setVisible(static_cast<std::size_t>(i) <= colorCount());
        slot->setAlpha(kSlotAlpha);
    }
    for (int i = 0; i < NUM_ALIENS; ++i) {
        Alien& alien = _aliens.at(i);
        alien.group = _c.required<NodeGroup>("alien" + std::to_string(i + 1));
        alien.mask = base::cast<SequenceNode>(base::Ref<Node>(&alien.group->getNodeAt(0)));
        alien.ghost = base::cast<SequenceNode>(base::Ref<Node>(&alien.group->getNodeAt(1)));
        alien.group->animator().stop(true);
        alien.group->setVisible(false);
        alien.group->setTouchListener(this);
        // Home is read before any jump moves the group: `jumpAliens()` builds its paths from these
        // values and `endJump()` puts the group back on them.
        alien.homeX = alien.group->x();
        alien.homeY = alien.group->y();
    }
    _c.required<AnimationNode>("markerborder")->setColor(Whacamole::Color::WHITE.regular());
    dynamic_cast<AnimationNode&>(_c.required<NodeGroup>("markershowcolor")->getNodeAt(0))
        .setColor(Whacamole::Color::WHITE.regular());

    _c.overNode().setVisible(true);
    auto counter = _c.required<NodeGroup>("counter3d");
    for (int i = 0; i < 2; ++i) {
        auto& node = dynamic_cast<AnimationNode&>(counter->getNodeAt(i));
        if (node.animation()) {
            node.animation()->setSpeed(1);
        }
        node.play();
    }
    // Both counter nodes play, but the first one's end alone is listened for; it hides the counter
    // and fades the colour panel in.
    dynamic_cast<AnimationNode&>(counter->getNodeAt(0)).setAnimationListener(this);

    _mippo->setState(D::SEQUENCE_MIPPO_STATE_IDLE1);
    auto& data = _c.data();
    const std::array intros{data.audio_vo_introa(), data.audio_vo_introb(), data.audio_vo_introc()};
    // Both bounds of `random()` are inclusive, so 0 to 2 covers the three lines.
    auto intro = intros.at(static_cast<std::size_t>(MathUtil::random(0, 2)));
    stopVoices();
    intro->setListener(this);
    intro->play();
    _doors.clear();
    auto doors = _c.required<NodeGroup>("trapdoor");
    for (int i = 0; i < doors->nodeCount(); ++i) {
        auto door = base::cast<SequenceNode>(base::Ref<Node>(&doors->getNodeAt(i)));
        door->setState(D::SEQUENCE_TRAPDOOR_STATE_CLOSED);
        _doors.push_back(door);
    }
}

void WhacamoleGame::onAnimationEvent(const velbric::assets::AnimationEvent& event)
{
    if (event.type() != velbric::assets::AnimationEvent::FINISH) {
        return;
    }
    _c.required("counter3d")->setVisible(false);  // its hop is over
    _targetColorNode->setAlpha(0);
    tween::juggler().to(_targetColorNode, kPanelFade, {.alpha = 1.0});
}

// Runs when the intro line ends. The first door alone gets the listener and stands for all of
// them, so an opening is reported once and not per door.
void WhacamoleGame::startGame()
{
    _tick = 0;
    tintTargetColorNode();
    for (auto& door : _doors) {
        door->setState(D::SEQUENCE_TRAPDOOR_STATE_CLOSED);
    }
    _doors.front()->setTag("trapdoor");
    _doors.front()->setSequenceListener(this);
}

// Announces the colour at `_part`, or closes the part when there is none left. It is reached from
// `startGame()` for the first colour and from the end of the token's flashing for the later ones.
void WhacamoleGame::tintTargetColorNode()
{
    if (static_cast<std::size_t>(_part) >= colorCount()) {
        // Every colour is found.
        _mippo->setState(D::SEQUENCE_MIPPO_STATE_COLOR_END);
        Whacamole::playEffect(_c.data().audio_sfx_whacamole_chscolor_mippojumps());
        auto& data = _c.data();
        const std::array ends{data.audio_vo_part1_enda(), data.audio_vo_part1_endb(), data.audio_vo_part1_endc()};
        auto end = ends.at(static_cast<std::size_t>(MathUtil::random(0, 2)));
        stopVoices();
        // The end of this line is what calls `goToNextGame()`.
        end->setListener(this);
        end->play();
        _c.helpButton().setVisible(false);
        return;
    }
    for (int i = 1; i <= NUM_MARKER_ALIEN; ++i) {
        _c.required("markeralien" + std::to_string(i))->setVisible(false);
    }
    // The token of the colour just found may have stopped flashing at any opacity, so it is made
    // solid here. Before the first colour is found there is no token.
    if (_finishColorGroupNode) {
        _finishColorGroupNode->setAlpha(1);
    }
    auto find = _c.data().audio_vo_find();
    stopVoices();
    // The end of "vo_find" opens the doors and speaks the colour.
    find->setListener(this);
    find->play();
    const std::uint32_t target = targetColor();
    _c.required<AnimationNode>("markerborder")->setColor(target);
    dynamic_cast<AnimationNode&>(_c.required<NodeGroup>("markershowcolor")->getNodeAt(0)).setColor(target);
    _targetColorNode->setAlpha(0);
    tween::juggler().to(_targetColorNode, kPanelFade, {.alpha = 1.0});
    _c.helpButton().setVisible(true);
}

void WhacamoleGame::openTrapDoors()
{
    // Set before the doors move and cleared at the first reported end, so one opening brings up
    // one set.
    _waitingForDoors = true;
    _doors.front()->setSequenceListener(this);
    for (auto& door : _doors) {
        door->setState(D::SEQUENCE_TRAPDOOR_STATE_OPEN);
    }
    _c.helpButton().setVisible(true);
}

void WhacamoleGame::closeTrapDoors()
{
    // The listener comes off before the closing sequence starts; `openTrapDoors()` puts it back.
    _doors.front()->setSequenceListener(nullptr);
    for (auto& door : _doors) {
        door->setState(D::SEQUENCE_TRAPDOOR_STATE_CLOSE);
    }
    _c.helpButton().setVisible(false);
}

// The mask carries the colour and the ghost is the node whose state and sequence end are watched,
// so both must change together. A speed of 0 or less leaves the sequence's speed as it was.
void WhacamoleGame::setAlienState(Alien& alien, int state, int loops, double speed)
{
    for (auto* node : {alien.mask.get(), alien.ghost.get()}) {
        if (speed > 0 && node->sequence() != nullptr) {
            node->sequence()->setSpeed(speed);
        }
        node->setState(state, loops);
    }
}

// The same by state id, for the press states whose name is put together from a random number.
void WhacamoleGame::setAlienState(Alien& alien, std::string_view state, int loops, double speed)
{
    for (auto* node : {alien.mask.get(), alien.ghost.get()}) {
        if (speed > 0 && node->sequence() != nullptr) {
            node->sequence()->setSpeed(speed);
        }
        node->setStateById(state, loops);
    }
}

// Starts a turn: draws the holes, raises the Martians or makes them jump, sets the time-out, hands
// out the colours and lets touches in again. Without jumping, a new set avoids the holes of the
// previous one.
void WhacamoleGame::showAliens()
{
    const int level = _c.level();
    Whacamole::playEffect(_c.data().audio_sfx_whacamole_chscolor_alienentry());
    std::vector<int> previous = _aliensHole;
    // With nine holes, a previous set of five would leave four free, too few for another five.
    // Dropping one entry leaves exactly five.
    if (previous.size() > 4) {
        previous.pop_back();
    }
    std::vector<int> free;
    for (int hole = 1; hole <= NUM_ALIENS; ++hole) {
        if (_jumpingMode || std::find(previous.begin(), previous.end(), hole) == previous.end()) {
            free.push_back(hole);
        }
    }
    _aliensHole.clear();
    for (int i = 0; i < NUMBER_OF_ALIENS.at(level); ++i) {
        // Each drawn hole is erased from the free list, so no hole comes up twice in a set.
        const auto at = static_cast<std::size_t>(MathUtil::random(0, static_cast<int>(free.size()) - 1));
        _aliensHole.push_back(free.at(at));
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const bool first = firstTurn();
    if (!(_jumpingMode && !first)) {
        for (int hole : _aliensHole) {
            Alien& alien = _aliens.at(hole - 1);
            setAlienState(alien, D::SEQUENCE_ALIEN_MASK_STATE_UP, 0, SPEED.at(level));
            alien.group->setVisible(true);
        }
    }
    auto& last = _aliens.at(_aliensHole.back() - 1).group->animator();
    last.stop(true);
    // This is the time-out of a standing set; `hideAliens()` clears it by stopping the same
    // animator. The first turn waits for a tap without limit, and in a jumping turn the landing in
    // `endJump()` takes the time-out's place.
    if (!first && !_jumpingMode) {
        last.addScript(TIMEOUT.at(level), this, [this] { hideAliens(0, false); });
    }
    // An idle clock that is already running carries on across sets, so a child who lets set after
    // set go by still gets the prompts.
    if (!_idleOn) {
        startTimer();
    }
    // Must come before `tintAliens()`, because `jumpAliens()` replaces the holes drawn above with
    // its own.
    if (_jumpingMode && !first) {
        jumpAliens();
    } else {
        last.play();
    }
    tintAliens();
    _touchBlocked = false;
}

// The first hole gets the target colour and the others get different colours from the shuffled
// rest. The round therefore needs at least as many colours as the set has Martians, or `at()`
// throws.
void WhacamoleGame::tintAliens()
{
    const std::uint32_t target = targetColor();
    std::vector<const Whacamole::Color*> others;
    for (const auto* c : _c.colors()) {
        if (c->regular() != target) {
            others.push_back(c);
        }
    }
    others = MathUtil::randomizeArray(others);
    for (std::size_t i = 0; i < _aliensHole.size(); ++i) {
        _aliens.at(_aliensHole[i] - 1).mask->setColor(i == 0 ? target : others.at(i - 1)->regular());
    }
}

// Draws three starting holes and a landing hole for each, and draws again until no two jumps share
// a hole. Holes 1 to 5 form one row and 6 to 9 the other, and a jump stays in its row.
void WhacamoleGame::jumpAliens()
{
    std::vector<int> targets;
    for (;;) {
        std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9};
        auto take = [&list](int from, int to) {
            const auto at = static_cast<std::size_t>(MathUtil::random(from, to));
            const int hole = list.at(at);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
            return hole;
        };
        _aliensHole.clear();
        // Index 0 to 3 gives hole 1 to 4. With that hole erased, index 5 to 7 gives hole 7 to 9,
        // so each row has a jumper; the third may start from any hole left.
        _aliensHole.push_back(take(0, 3));
        _aliensHole.push_back(take(5, static_cast<int>(list.size()) - 1));
        _aliensHole.push_back(take(0, static_cast<int>(list.size()) - 1));
        targets.clear();
        for (int hole : _aliensHole) {
            const int rowFirst = hole <= 5 ? 1 : 6;
            const int rowLast = hole <= 5 ? 5 : 9;
            std::vector<int> candidates;
            for (int h = rowFirst; h <= rowLast; ++h) {
                const int distance = std::abs(h - hole);
                // A landing is one or two holes away and not taken by an earlier jumper. Every
                // hole has at least two such neighbours in its row and at most one is taken by
                // then, so the candidates are never empty.
                if ((distance == 1 || distance == 2) && std::find(targets.begin(), targets.end(), h) == targets.end()) {
                    candidates.push_back(h);
                }
            }
            targets.push_back(
                candidates.at(static_cast<std::size_t>(MathUtil::random(0, static_cast<int>(candidates.size()) - 1))));
        }
        std::vector<int> used;
        bool crossed = false;
        for (std::size_t i = 0; i < _aliensHole.size() && !crossed; ++i) {
            // Each jump claims every hole from start to landing. Jumps 2 to 4 and 3 to 5 both
            // claim 3, so the draw is thrown away; 2 to 3, 8 to 9 and 4 to 5 share nothing and are
            // kept.
            for (int h = std::min(_aliensHole[i], targets[i]); h <= std::max(_aliensHole[i], targets[i]); ++h) {
                if (std::find(used.begin(), used.end(), h) != used.end()) {
                    crossed = true;
                    break;
                }
                used.push_back(h);
            }
        }
        if (!crossed) {
            break;
        }
    }
    for (std::size_t i = 0; i < _aliensHole.size(); ++i) {
        const int hole = _aliensHole[i];
        Alien& alien = _aliens.at(hole - 1);
        const Alien& to = _aliens.at(targets[i] - 1);
        alien.group->setVisible(true);
        setAlienState(alien, D::SEQUENCE_ALIEN_MASK_STATE_JUMP_HOLES_UP, 0);
        // A jump from (100, 300) to (300, 300) runs through (100, 200), (200, 150) and (300, 200)
        // and ends at (300, 400), past the landing hole's own position.
        const double x = alien.homeX, y = alien.homeY, tx = to.homeX, ty = to.homeY;
        const double mx = (x + tx) / 2, my = (y + ty) / 2;
        tween::juggler()
            .to(alien.group, SPEED_JUMP)
            .ease(tween::ease::linear)
            .path(tween::Path{.points = {{x, y - 100}, {mx, my - 150}, {tx, ty - 100}, {tx, ty + 100}},
                              .kind = tween::PathKind::Soft})
            .onComplete(this, [this, hole, first = i == 0] { endJump(hole, first); });
        auto& animator = alien.group->animator();
        animator.stop(true);
        animator
            .addScript(kDownLegs, this,
                       [this, hole] {
                           Alien& a = _aliens.at(hole - 1);
                           // A tap during the jump has already switched the state to a press or an
                           // error, which the landing pose must not overwrite.
                           if (a.ghost->stateIndex() == D::SEQUENCE_ALIEN_MASK_STATE_JUMP_HOLES_UP) {
                               setAlienState(a, D::SEQUENCE_ALIEN_MASK_STATE_JUMP_HOLES_DOWN, 0);
                           }
                       })
            .play();
    }
}

// Hides the jumper and returns its group to its own hole. The target's landing alone decides the
// turn: after a hit in the air the point is counted, otherwise the turn ends like a time-out.
void WhacamoleGame::endJump(int hole, bool first)
{
    Alien& alien = _aliens.at(hole - 1);
    alien.group->setVisible(false);
    alien.group->setPosition(static_cast<float>(alien.homeX), static_cast<float>(alien.homeY));
    if (first) {
        if (_tweeningPressCorrect) {
            blinkCorrectAlien(hole, false);
        } else {
            hideAliens(0, false);
        }
    }
    // Any jumper's landing clears the flag, so the target's has to be handled before the others'.
    // Its tween is created first and has the same duration.
    _tweeningPressCorrect = false;
}

// One number picks both the press state and its sound; the third press has no effect sound here.
// For a standing Martian the end of the press sequence goes on to `blinkCorrectAlien()`.
void WhacamoleGame::playPress(Alien& alien, int loops)
{
    const int r = MathUtil::random(1, 3);
    if (r == 1) {
        Whacamole::playEffect(_c.data().audio_sfx_whacamole_chscolor_correct1());
    } else if (r == 2) {
        Whacamole::playEffect(_c.data().audio_sfx_whacamole_chscolor_correct2());
    }
    setAlienState(alien, "press" + std::to_string(r), loops);
}

void WhacamoleGame::onTouchEvent(velbric::core::TouchEvent& event)
{
    const auto* touch = event.getTouch(velbric::core::Touch::BEGAN);
    if (touch == nullptr || _touchBlocked) {
        return;
    }
    int hole = 0;
    // The touched node may lie inside a Martian's group, so the search climbs the parents until it
    // meets a group.
    for (Node* node = event.node(); node != nullptr && hole == 0; node = node->parent()) {
        for (int i = 0; i < NUM_ALIENS; ++i) {
            if (_aliens.at(i).group.get() == node) {
                hole = i + 1;
            }
        }
    }
    // A Martian that is not part of the current set does not count as a tap.
    if (hole == 0 || std::find(_aliensHole.begin(), _aliensHole.end(), hole) == _aliensHole.end()) {
        return;
    }
    Alien& alien = _aliens.at(hole - 1);
    const std::uint32_t colour = alien.mask->color();
    // Set before the tap is judged, so that the prompt after a wrong tap waits until the colour's
    // line has been spoken.
    _audioBlocked = true;
    stopVoices();
    auto line = _c.bothLine(colour);
    line->setListener(this);
    line->play();
    const bool first = firstTurn();
    if (colour == targetColor()) {
        // A Martian hit in the air finishes its jump; the flag tells `endJump()` to count the
        // point on landing.
        if (jumping(hole)) {
            playPress(alien, 2);
            _tweeningPressCorrect = true;
            _wrongTime = 0;
        } else {
            hideAliens(hole, true);
        }
    } else {
        if (jumping(hole)) {
            mippoNo();
            setAlienState(alien, D::SEQUENCE_ALIEN_MASK_STATE_ERROR, 2);
            Whacamole::playEffect(_c.data().audio_sfx_whacamole_chscolor_error());
            wrongAlienSelected();
            _tweeningPressCorrect = false;
        } else {
            hideAliens(hole, false);
        }
        // On the first turn touches stay open after a wrong tap, so the child can go on until the
        // right Martian is found.
        if (first) {
            return;
        }
    }
    if (_idleOn) {
        startTimer();
    }
    // One tap per set; `showAliens()` opens touches again.
    _touchBlocked = true;
}

// Ends a set. `tapped` is the hole that was tapped, or 0 when the set timed out or its jumps are
// over, and then every Martian goes down.
void WhacamoleGame::hideAliens(int tapped, bool correct)
{
    const int level = _c.level();
    const bool first = firstTurn();
    for (int hole : _aliensHole) {
        Alien& alien = _aliens.at(hole - 1);
        // On the first turn a wrong tap affects the tapped Martian alone; it leaves when its error
        // sequence ends.
        if (first && tapped != 0 && !correct) {
            if (hole == tapped) {
                mippoNo();
                setAlienState(alien, D::SEQUENCE_ALIEN_MASK_STATE_ERROR, 0, SPEED.at(level));
                alien.ghost->setSequenceListener(this);
                Whacamole::playEffect(_c.data().audio_sfx_whacamole_chscolor_error());
                wrongAlienSelected();
            }
        } else if (hole != tapped) {
            setAlienState(alien, D::SEQUENCE_ALIEN_MASK_STATE_DOWN, 0, SPEED.at(level));
            Whacamole::playEffect(_c.data().audio_sfx_whacamole_chscolor_alienhide());
        } else if (correct) {
            // The ghost's listener is needed here because the end of the press sequence starts the
            // blinking that counts the hit.
            tween::juggler().killTweensOf(alien.group.get());
            alien.group->setAlpha(1);
            alien.ghost->setSequenceListener(this);
            playPress(alien, 0);
            _wrongTime = 0;
        } else {
            mippoNo();
            setAlienState(alien, D::SEQUENCE_ALIEN_MASK_STATE_ERROR, 0);
            Whacamole::playEffect(_c.data().audio_sfx_whacamole_chscolor_error());
            wrongAlienSelected();
        }
    }
    auto& last = _aliens.at(_aliensHole.back() - 1).group->animator();
    last.stop(true);
    // After a miss or a time-out the next set comes in 2 seconds, or 1 at level 3. A correct tap
    // on a standing Martian gives 0 and schedules nothing, since `nextTick()` brings the next set
    // once the blinking is over. The first turn schedules nothing either.
    const double delay = _jumpingMode ? kJumpingDelay : (tapped != 0 && correct ? 0 : kMissDelay);
    if (!first && delay > 0) {
        last.addScript(delay, this, [this] { showAliens(); });
    }
    last.play();
}

// Lights the marker of this hit and leads to `nextTick()` exactly once: from the marker's animator
// after a jump, or from the Martian's own animator when it also has to blink and go down.
void WhacamoleGame::blinkCorrectAlien(int hole, bool withBlink)
{
    // For the first hit, `_tick` is 0, which lights marker 2 at level 2 and marker 1 at the other
    // levels.
    const int marker = _tick + (_c.level() == 2 ? 2 : 1);
    auto node = _c.required<AnimationNode>("markeralien" + std::to_string(marker));
    node->setVisible(true);
    node->setColor(targetColor());
    auto& markerBlink = node->animator();
    markerBlink.stop(true);
    kBlink.key(markerBlink);
    if (!withBlink) {
        markerBlink.addSyncScript(this, [this] { nextTick(); });
    }
    markerBlink.play();
    if (withBlink) {
        // Keeps `blinkTargetAlien()` off this group, whose animator now holds the call to
        // `nextTick()`.
        _hitBlinking = hole;
        Alien& alien = _aliens.at(hole - 1);
        auto& animator = alien.group->animator();
        animator.stop(true);
        kBlink.key(animator);
        animator.addSyncScript(this, [this, hole] {
            setAlienState(_aliens.at(hole - 1), D::SEQUENCE_ALIEN_MASK_STATE_DOWN, 0, SPEED.at(_c.level()));
        });
        animator.constant(kDownToNextTurn);
        animator.addSyncScript(this, [this] { nextTick(); });
        animator.play();
    }
    Whacamole::playEffect(_c.data().audio_sfx_whacamole_chscolor_onepoint());
}

// Counts the hit. Enough hits finish the colour and close the doors, which open again after the
// next "vo_find"; otherwise another set comes up behind the open doors.
void WhacamoleGame::nextTick()
{
    _hitBlinking = 0;
    ++_tick;
    if (_tick == TICKS.at(_c.level())) {
        Whacamole::playEffect(_c.data().audio_sfx_whacamole_chscolor_colorcomplete());
        finishTargetColor();
        closeTrapDoors();
    } else {
        showAliens();
    }
}

void WhacamoleGame::finishTargetColor()
{
    // Also clears `_idleOn`, so the first set of the next colour starts a fresh idle clock.
    removeTimer();
    _wrongTime = 0;
    _tick = 0;
    ++_part;
    // `_part` has already moved on, so it equals the 1-based slot of the colour just found: after
    // the first colour k is 1, which means slot 1 and `colors()[0]`.
    const int k = _part;
    auto token = _c.required("finishcolorgroup1")->duplicate();
    auto place = _c.required("finishcolorgroup" + std::to_string(k));
    token->setPosition(place->x(), place->y());
    token->setVisible(true);
    token->setAlpha(0);
    dynamic_cast<AnimationNode&>(dynamic_cast<NodeGroup&>(*token).getNodeAt(1))
        .setColor(_c.colors().at(static_cast<std::size_t>(k - 1))->regular());
    // Tokens are added in the order the colours are found, which `goToNextGame()` relies on when
    // it matches a token's index to a place in the row.
    dynamic_cast<NodeGroup&>(_c.overNode().getNodeAt(1)).addNode(token);
    _finishColorGroupNode = token;
    // The end of the flashing announces the next colour, or the end of the part.
    tween::juggler().to(token, kTokenFlash, {.alpha = 1.0}).yoyo().repeat(kTokenFlashes).onComplete(this, [this] {
        tintTargetColorNode();
    });
}

// Sends each token to the final height first and then sideways to its place. The hand-over to
// colour mixing does not wait for these moves.
void WhacamoleGame::goToNextGame()
{
    auto& tokens = dynamic_cast<NodeGroup&>(_c.overNode().getNodeAt(1));
    for (int i = 0; i < tokens.nodeCount(); ++i) {
        Node& token = tokens.getNodeAt(i);
        auto& animator = token.animator();
        animator.stop(true);
        animator.moveTo(token.x(), POS_Y_FINAL, Whacamole::SPEED_FINAL_ANIMATIONS)
            .moveTo(_c.rowX(static_cast<std::size_t>(i)), POS_Y_FINAL, Whacamole::SPEED_FINAL_ANIMATIONS)
            .play();
    }
    _c.showGameColorMixing();
}

// Speaks the target colour and holds back prompts until that line ends. It needs a colour still to
// be found.
void WhacamoleGame::playSoundColor()
{
    _audioBlocked = true;
    stopVoices();
    auto line = _c.bothLine(targetColor());
    line->setListener(this);
    line->play();
}

void WhacamoleGame::sayPrompt(const base::Ref<velbric::assets::Audio>& line)
{
    // There is room for one waiting prompt, so a later one replaces an earlier one.
    // `onAudioEvent()` plays it after the colour's line.
    if (_audioBlocked) {
        _audioToPlay = line;
        return;
    }
    stopVoices();
    line->setListener(this);
    line->play();
}

void WhacamoleGame::nonAlienSelected()
{
    // A count of 0, as when help is used before any idle prompt, also gives "vo_tap_to".
    sayPrompt(_timerCount == 1 ? _c.data().audio_vo_tap() : _c.data().audio_vo_tap_to());
}

void WhacamoleGame::wrongAlienSelected()
{
    ++_wrongTime;
    sayPrompt(_c.data().audio_vo_tap());
}

void WhacamoleGame::blinkTargetAlien()
{
    if (static_cast<std::size_t>(_part) >= colorCount()) {
        return;
    }
    kBlink.playOwn(*_c.required("markershowcolor"));
    kBlink.playOwn(*_c.required("markerborder"));
    for (int hole : _aliensHole) {
        // The Martian blinking after a hit carries the start of the next turn: it is left alone.
        if (hole != _hitBlinking && _aliens.at(hole - 1).mask->color() == targetColor()) {
            kBlink.playOwn(*_aliens.at(hole - 1).group);
        }
    }
}

// Starts the prompts over from the first rung; called at the first set of a colour, after a tap
// and after help.
void WhacamoleGame::startTimer()
{
    _timerCount = 0;
    _idleOn = true;
    _idle.reset();
}

void WhacamoleGame::removeTimer()
{
    _idle.cancel();
    _idleOn = false;
}

void WhacamoleGame::useHelp()
{
    // Help works while the idle clock runs, which is from a colour's first set to its last hit.
    if (static_cast<std::size_t>(_part) >= colorCount() || !_idleOn) {
        return;
    }
    stopVoices();
    // Stopping the voices may cut off the colour's line whose end would lift the block, so the
    // block is lifted by hand; otherwise the help prompt would just be queued.
    _audioBlocked = false;
    _audioToPlay = nullptr;
    // Must come before `startTimer()`, which zeroes the count that picks the line.
    nonAlienSelected();
    startTimer();
}

void WhacamoleGame::mippoNo()
{
    _mippo->setSequenceListener(this);
    _mippo->setState(D::SEQUENCE_MIPPO_STATE_NO);
}

void WhacamoleGame::mippoIdle()
{
    int state = D::SEQUENCE_MIPPO_STATE_IDLE1;
    // Two times in three Mippo stays with the plain idle; each of the three variants comes up one
    // time in nine.
    if (MathUtil::random(1, 3) == 1) {
        constexpr std::array others{D::SEQUENCE_MIPPO_STATE_IDLE2, D::SEQUENCE_MIPPO_STATE_IDLE4,
                                    D::SEQUENCE_MIPPO_STATE_IDLE5};
        state = others.at(static_cast<std::size_t>(MathUtil::random(0, 2)));
    }
    _mippo->setState(state);
}

// One listener serves Mippo, the doors and the Martians, and tells them apart by comparing
// sequence objects. Mippo's idles chain here: each one that ends picks the next, and a head-shake
// returns to the plain idle.
void WhacamoleGame::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH) {
        return;
    }
    if (event.sequence() == _mippo->sequence()) {
        const int state = _mippo->stateIndex();
        if (state == D::SEQUENCE_MIPPO_STATE_NO) {
            _mippo->setState(D::SEQUENCE_MIPPO_STATE_IDLE1);
        } else if (state == D::SEQUENCE_MIPPO_STATE_IDLE1 || state == D::SEQUENCE_MIPPO_STATE_IDLE2 ||
                   state == D::SEQUENCE_MIPPO_STATE_IDLE4 || state == D::SEQUENCE_MIPPO_STATE_IDLE5) {
            mippoIdle();
        }
        return;
    }
    if (!_doors.empty() && event.sequence() == _doors.front()->sequence()) {
        // A closed or closing state, or an end already handled, brings up no Martians.
        if (_doors.front()->stateIndex() == D::SEQUENCE_TRAPDOOR_STATE_OPEN && _waitingForDoors) {
            _waitingForDoors = false;
            showAliens();
        }
        return;
    }
    for (int i = 0; i < NUM_ALIENS; ++i) {
        Alien& alien = _aliens.at(i);
        if (event.sequence() != alien.ghost->sequence()) {
            continue;
        }
        const int state = alien.ghost->stateIndex();
        if (state == D::SEQUENCE_ALIEN_MASK_STATE_PRESS1 || state == D::SEQUENCE_ALIEN_MASK_STATE_PRESS2 ||
            state == D::SEQUENCE_ALIEN_MASK_STATE_PRESS3) {
            // In a jumping turn the hit is counted by `endJump()`, so the end of the press
            // sequence must not count it a second time.
            if (!_jumpingMode || firstTurn()) {
                blinkCorrectAlien(i + 1, true);
            }
        } else if (state == D::SEQUENCE_ALIEN_MASK_STATE_DOWN) {
            alien.group->setVisible(false);
        } else if (state == D::SEQUENCE_ALIEN_MASK_STATE_ERROR && firstTurn()) {
            alien.group->setVisible(false);
        }
        return;
    }
}

// Moves the part along by the id of the line that ended: intro, find, colour, and finally the
// closing line. A tap prompt is followed by the colour's line, which ends the chain unless another
// prompt is waiting.
void WhacamoleGame::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    if (event.type() != velbric::assets::AudioEvent::FINISH) {
        return;
    }
    const std::string& id = event.audio()->id();
    if (id == "vo_introa" || id == "vo_introb" || id == "vo_introc") {
        startGame();
    } else if (id == "vo_find") {
        openTrapDoors();
        playSoundColor();
        _mippo->setSequenceListener(this);
        _mippo->setState(D::SEQUENCE_MIPPO_STATE_IDLE1);
    } else if (id.find("both") != std::string::npos) {
        // The block goes first, or `sayPrompt()` would put the waiting line straight back. The
        // slot is emptied before the call so that the line plays once.
        _audioBlocked = false;
        if (_audioToPlay) {
            auto line = std::move(_audioToPlay);
            _audioToPlay = nullptr;
            sayPrompt(line);
        }
    } else if (id == "vo_tap" || id == "vo_tap_to") {
        // A prompt can end after the last colour was found, when there is no target left to name.
        if (static_cast<std::size_t>(_part) < colorCount()) {
            playSoundColor();
            blinkTargetAlien();
        }
    } else if (id == "vo_part1_enda" || id == "vo_part1_endb" || id == "vo_part1_endc") {
        goToNextGame();
    }
}

}  // namespace units::unit3::whacamole
