/*
 * Runs a game in which the child sends two source aliens into a machine, draws a circle to mix
 * them and gets an alien of the target colour, which fills a paint pot. One pass per target is
 * counted by _tick; after the last one the pots form a row, the source aliens walk into pots of
 * their own and the container opens free drawing. Control moves through callbacks: node animators,
 * delays, and finish events of sequences and audio each start the next step. _colorsMixed holds
 * the two chosen aliens as numbers from 1, with 0 for an empty slot, and _touchBlocked shuts out
 * touches while a step runs.
 */
#include "units/unit3/whacamole/ColorMixingGame.h"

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

constexpr double kFrameX = 467;  // the design x of the frame the aliens and the machine share
constexpr double kAlienY = 70;
constexpr double kMachineAway = -430;  // above the stage
constexpr double kMachineGone = -450;
constexpr double kMippoX = -380;  // from his place in the corner
// Seconds for the slide; init divides the distance by it to get a speed, 380 / 1 = 380 units per
// second.
constexpr double kMippoSlide = 1;
constexpr double kMippoGone = 1250;
// Seconds from the start of the slide until the aliens take their colours. It must not be less
// than kMippoSlide, because init waits for the difference, here 0.5.
constexpr double kColoursAt = 1.5;
constexpr double kPotsFrom = 300;  // the target pots fly in from 300 to the right
constexpr double kPotsTop = 300, kPotsStep = 80, kPotsFly = 0.6;
constexpr double kHintWait = 3;
constexpr double kSuck = 0.5;
constexpr double kMixing = 2, kEject = 0.1, kToPaint = 3;
constexpr double kPopUp = 100, kPopUpTime = 0.2;
constexpr double kRowStep = 100, kRowStartNine = 110;
constexpr double kWalkFrom = 870, kWalkSpeed = 300, kSink = 70;
constexpr double kWalkAbovePot = 30;  // the feet of a walking alien over its pot's rim
constexpr double kPassageWait = 0.5, kShelfUp = -650, kShelfRise = 1;
constexpr shared::common::Blink kBlink{.count = 4, .shown = 0.1, .hidden = 0.1};
constexpr double kHandX = 513, kHandY = 80, kHandRotation = 45;
constexpr double kFingerLine = 1;
// The last point equals kHandX, kHandY, so the hand ends its loop where it appeared.
constexpr std::array<tween::Point, 4> kHandLoop{{{620, 160}, {533, 260}, {380, 160}, {513, 80}}};

void stopVoices()
{
    shared::stopMedia(shared::media::kVoices);
}

}  // namespace

// The prompt ignores the ladder's rung and goes by _idle: 0 while the aliens are still being
// chosen, which repeats the instruction, and 1 once both are in the machine, which shows the
// circling hand.
ColorMixingGame::ColorMixingGame(Whacamole& container)
    : _c(container),
      _idleLadder(container.delays(), {.prompt =
                                           [this](int /*rung*/) {
                                               if (_idle == 0) {
                                                   playAudioIdle1();
                                               } else {
                                                   playAudioIdle2();
                                               }
                                               return true;
                                           },
                                       .holdsAtPrompt = true})  // each prompt waits again itself
{
}

ColorMixingGame::~ColorMixingGame() = default;

// The idle ladder and the hint delay both run on the container's delays, so they are ended here
// rather than left to call back into this game.
void ColorMixingGame::onDispose()
{
    stopIdle();
    delays().cancel(_hintWait);
}

shared::game::Delays& ColorMixingGame::delays() const
{
    return _c.delays();
}

// Valid while _tick is below targetCount(); at() throws otherwise. paintPotPutAlien checks for a
// further target before _tick is raised, so _tick still points at the last colour during the
// ending.
const common::Color& ColorMixingGame::target() const
{
    return *_c.mixedColors().at(static_cast<std::size_t>(_tick));
}

std::size_t ColorMixingGame::targetCount() const
{
    return _c.mixedColors().size();
}

// The over node's children are found by position: 0 is Mippo, 1 the tokens that tintAliens hides
// and 2 this shelf. Inserting a node before them would break these lookups, and the reference cast
// throws if child 2 is not a group.
NodeGroup& ColorMixingGame::shelf() const
{
    return dynamic_cast<NodeGroup&>(_c.overNode().getNodeAt(2));
}

// Copies the template pot. Children 0 and 1 of the copy are raised to alpha 1 when the pot is
// filled, and child 1 carries the colour.
base::Ref<NodeGroup> ColorMixingGame::newPot() const
{
    auto pot = base::cast<NodeGroup>(_paintPot->duplicate());
    pot->setVisible(true);
    return pot;
}

// An alien is drawn by two sequences, so both get the same state to stay in step. Lifting the
// pause here is what releases an alien that freeze stopped.
void ColorMixingGame::setAlienState(Alien& alien, int state, int loops)
{
    for (auto* node : {alien.mask.get(), alien.ghost.get()}) {
        node->setState(state, loops);
        node->pause(false);
    }
}

// Puts both layers into the low jump before pausing them, so the alien halts in a known state. It
// stays still until setAlienState is next called for it, for instance by jumpAliens at the next
// target.
void ColorMixingGame::freeze(Alien& alien)
{
    for (auto* node : {alien.mask.get(), alien.ghost.get()}) {
        node->setState(D::SEQUENCE_ALIEN_MASK_STATE_JUMP_LOW);
        node->pause(true);
    }
}

// k counts from 1. The mask alone is asked because freeze and setAlienState pause and release both
// layers together.
bool ColorMixingGame::frozen(int k) const
{
    return _aliens.at(k - 1).mask->paused();
}

// Builds the alien list, sends Mippo in, flies in one pot per target and prepares the circle
// gesture. The rest starts from Mippo's animator: the colours at 1.5 seconds, then the machine.
void ColorMixingGame::init()
{
    const std::size_t n = _c.colors().size();
    for (std::size_t k = 1; k <= 6; ++k) {
        auto group = _c.required<NodeGroup>("aliencolor" + std::to_string(k));
        // Only the first n groups join _aliens, so entry k - 1 matches both group aliencolor k and
        // colour k - 1. With four colours, groups 5 and 6 are hidden.
        if (k > n) {
            group->setVisible(false);
            continue;
        }
        Alien alien;
        alien.group = group;
        alien.mask = base::cast<SequenceNode>(base::Ref<Node>(&group->getNodeAt(0)));
        alien.ghost = base::cast<SequenceNode>(base::Ref<Node>(&group->getNodeAt(1)));
        group->setAlpha(1);
        group->setY(static_cast<float>(kAlienY));
        group->setTouchListener(this);
        group->animator().stop(true);
        // rowX is a design position while the group lives in the shared frame, so the frame's x is
        // taken off: a row position of 600 becomes 133. The result is kept as homeX, to which the
        // machine travels and the alien later returns.
        group->setX(static_cast<float>(_c.rowX(k - 1) - kFrameX));
        alien.homeX = group->x();
        alien.homeY = group->y();
        _aliens.push_back(alien);
    }
    _machine = _c.required("mixmach");
    _machineUp = _c.required("mixmachup");
    _pipe = _c.required<SequenceNode>("pipe");
    _newMixedAliens = _c.required<NodeGroup>("newmixedaliens");
    _paintPot = _c.required<NodeGroup>("paintpot");
    // Touches must reach _machine, the node onTouchEvent looks for when a circle begins.
    _machineUp->setTouchable(false);
    _machine->setTouchListener(this);
    _machine->setY(static_cast<float>(kMachineAway));
    _machineUp->setY(static_cast<float>(kMachineAway));

    _mippo = base::cast<SequenceNode>(base::Ref<Node>(&_c.overNode().getNodeAt(0)));
    auto& mippo = _mippo->animator();
    mippo.stop(true);
    // The slide lasts 1 second and the hold 0.5, so tintAliens falls at the end of the timeline
    // and showMachine follows it.
    mippo.moveTo(_c.mippoHomeX() + kMippoX, _mippo->y(), std::abs(kMippoX) / kMippoSlide);
    mippo.constant(kColoursAt - kMippoSlide);
    mippo.addScript(kColoursAt, this, [this] { tintAliens(); });
    mippo.addSyncScript(this, [this] { showMachine(); });
    mippo.play();
    _mippo->setSequenceListener(this);
    _colorsMixed = {0, 0};

    const double x0 = _paintPot->x();
    // Pots are added from the top down, at y 300, 380, 460 and so on. Their index on the shelf
    // matters later: pot 0 receives each new colour, and changePotColor counts back from the last.
    for (std::size_t j = 0; j < targetCount(); ++j) {
        auto pot = newPot();
        pot->setPosition(static_cast<float>(x0 + kPotsFrom), static_cast<float>(kPotsTop + kPotsStep * j));
        shelf().addNode(pot);
        tween::juggler().to(pot, kPotsFly, {.x = x0});
    }
    velbric::gestures::circles::CircleGroup group;
    // A single circle is registered, which is why onTouchEvent waits for exactly one circled
    // entry. The tutorial hand travels round the same centre.
    group.registerGroup({.x = 513, .y = 160, .size = 300});
    _groupsManager.registerGroups(group);
    _groupsManager.showCircles();
    _groupsManager.reset();
}

// The masks must be coloured before jumpAliens runs, since it tells source aliens from the others
// by mask colour.
void ColorMixingGame::tintAliens()
{
    auto& tokens = dynamic_cast<NodeGroup&>(_c.overNode().getNodeAt(1));
    for (int i = 0; i < tokens.nodeCount(); ++i) {
        tokens.getNodeAt(i).setVisible(false);
    }
    for (std::size_t k = 0; k < _aliens.size(); ++k) {
        _aliens[k].mask->setColor(_c.colors().at(k)->regular());
    }
    jumpAliens();
    _c.helpButton().setVisible(true);
}

// Moves both halves of the machine together, and with withSlots also the aliens already chosen.
// The animator of _machine is set up but not started, so that callers can append a script for the
// arrival; each caller must then call play() itself.
void ColorMixingGame::moveMachine(double x, double y, bool withSlots)
{
    const double speed = Whacamole::SPEED_ANIMATIONS;
    _machineUp->animator().stop(true);
    _machineUp->animator().moveTo(x, y, speed).play();
    if (withSlots) {
        for (int k : _colorsMixed) {
            if (k != 0) {
                auto& alien = _aliens.at(k - 1);
                alien.group->animator().stop(true);
                alien.group->animator().moveTo(x, alien.group->y(), speed).play();
            }
        }
    }
    _machine->animator().stop(true);
    _machine->animator().moveTo(x, y, speed);
}

void ColorMixingGame::showMachine()
{
    moveMachine(_machine->x(), 0, false);
    _pipe->setState(D::SEQUENCE_PIPE_STATE_IDLE);
    _machine->animator().addSyncScript(this, [this] { tintMachine(); }).play();
}

// Opens the pass for the current target: showMachine leads here for the first one and
// changePotColor for the later ones. It shows the target colour, empties both slots, lets touches
// in again and starts the instruction.
void ColorMixingGame::tintMachine()
{
    auto light = _c.required<AnimationNode>("mixmach_light");
    light->seekAndStop(0);
    _c.required<AnimationNode>("mixmachmask")->setColor(target().regular());
    _c.required<AnimationNode>("mixmach_light_mask")->setColor(target().regular());
    kBlink.playOwn(*_c.required("mixmachmask"));
    _mippo->setState(D::SEQUENCE_MIPPO_STATE_IDLE1);
    _touchBlocked = false;
    light->play(-1);
    _colorsMixed = {0, 0};
    _idle = 0;
    playAudioIdle1();
    _c.helpButton().setVisible(true);
    // For the first target the aliens are already jumping, started by tintAliens.
    if (_tick > 0) {
        jumpAliens();
    }
}

// On level 1 only the two sources jump and the rest are frozen, which points the child to the
// right pair. On other levels all of them jump.
void ColorMixingGame::jumpAliens()
{
    const auto& t = target();
    for (auto& alien : _aliens) {
        const std::uint32_t colour = alien.mask->color();
        const bool source = colour == t.mix1()->regular() || colour == t.mix2()->regular();
        if (_c.level() == 1 && !source) {
            freeze(alien);
            continue;
        }
        setAlienState(alien, D::SEQUENCE_ALIEN_MASK_STATE_JUMP_LOW);
        // Both layers need the listener, because the low jump repeats only by being set again in
        // onSequenceEvent each time it finishes.
        alien.mask->setSequenceListener(this);
        alien.ghost->setSequenceListener(this);
    }
}

// A touch takes the tutorial hand away even while touches are blocked. A new touch is followed up
// through the parents until it meets the machine, which starts a circle, or an alien, which is
// sent in if its colour is a source and frozen if not.
void ColorMixingGame::onTouchEvent(velbric::core::TouchEvent& event)
{
    removeHand();
    if (_touchBlocked) {
        return;
    }
    const auto& touch = event.touch();
    const auto at = touch.getLocation(_c);
    if (touch.isBegan()) {
        for (Node* node = event.node(); node != nullptr; node = node->parent()) {
            if (node == _machine.get()) {
                _groupsManager.reset();
                _groupsManager.start(at.x, at.y);
                return;
            }
            for (std::size_t k = 0; k < _aliens.size(); ++k) {
                if (node != _aliens[k].group.get()) {
                    continue;
                }
                const std::uint32_t colour = _aliens[k].mask->color();
                if (colour == target().mix1()->regular()) {
                    searchAlien(1);
                } else if (colour == target().mix2()->regular()) {
                    searchAlien(2);
                } else {
                    freeze(_aliens[k]);
                }
                return;
            }
        }
        return;
    }
    if (touch.isMoved()) {
        _groupsManager.update(at.x, at.y);
        // A finished circle counts only with both slots filled. Touches are blocked before mixing
        // starts, otherwise the next move of the same finger would start it again.
        if (_groupsManager.circled().size() == 1 && _colorsMixed[0] != 0 && _colorsMixed[1] != 0) {
            _touchBlocked = true;
            mixingColors();
        }
    }
}

// s is 1 for the colour mix1 and 2 for mix2, whichever is touched first. The method fills that
// slot and drives the machine over the alien; finishMove takes over on arrival.
void ColorMixingGame::searchAlien(int s)
{
    const auto& t = target();
    // On level 2 the help comes later than on level 1: the wrong aliens are frozen only once a
    // first right one has been picked.
    if (_c.level() == 2 && _colorsMixed[0] == 0 && _colorsMixed[1] == 0) {
        for (auto& alien : _aliens) {
            const std::uint32_t colour = alien.mask->color();
            if (colour != t.mix1()->regular() && colour != t.mix2()->regular()) {
                freeze(alien);
            }
        }
    }
    if (_colorsMixed[0] != 0 && _colorsMixed[1] != 0) {
        return;
    }
    _touchBlocked = true;
    const std::uint32_t source = (s == 1 ? t.mix1() : t.mix2())->regular();
    // k becomes the alien's number from 1, and the loop stops at the first match. Some alien must
    // have the source colour, as k - 1 would otherwise be out of range and at() would throw.
    int k = 0;
    for (std::size_t i = 0; i < _aliens.size() && k == 0; ++i) {
        if (_aliens[i].mask->color() == source) {
            k = static_cast<int>(i) + 1;
        }
    }
    // The slot is written before the move, so moveMachine also carries an alien already inside
    // along to the new place.
    _colorsMixed.at(static_cast<std::size_t>(s - 1)) = k;
    moveMachine(_aliens.at(k - 1).homeX, _machine->y(), true);
    _machine->animator().addSyncScript(this, [this, s, k] { finishMove(s, k); }).play();
}

// The machine stands over alien k. The alien is lifted to the machine's height, any hint in
// progress ends, its colour is spoken and it is sucked in for half a second before putAlienInside.
void ColorMixingGame::finishMove(int s, int k)
{
    Alien& alien = _aliens.at(k - 1);
    alien.group->setY(0);
    _pipe->setState(D::SEQUENCE_PIPE_STATE_IN);
    cutHint();
    delays().cancel(_hintWait);
    stopVoices();
    _c.bothLine(alien.mask->color())->play();
    setAlienState(alien, D::SEQUENCE_ALIEN_MASK_STATE_TO_MIXMACH);
    Whacamole::playEffect(s == 1 ? _c.data().audio_sfx_whacamole_mixcolor_suction1()
                                 : _c.data().audio_sfx_whacamole_mixcolor_suction2());
    delays().after(kSuck, this, [this, k] { putAlienInside(k); });
}

// The side depends on the order of arrival, not on s: the first alien goes right and the second
// left.
void ColorMixingGame::putAlienInside(int k)
{
    Alien& alien = _aliens.at(k - 1);
    _pipe->setState(D::SEQUENCE_PIPE_STATE_IDLE);
    const bool both = _colorsMixed[0] != 0 && _colorsMixed[1] != 0;
    setAlienState(alien,
                  both ? D::SEQUENCE_ALIEN_MASK_STATE_TO_MIXMACH_LEFT : D::SEQUENCE_ALIEN_MASK_STATE_TO_MIXMACH_RIGHT);
    // Only the ghost reports the end of this state, so the step that follows runs once and not
    // once per layer.
    alien.mask->setSequenceListener(nullptr);
    alien.ghost->setSequenceListener(this);
}

// Needs both slots filled, as a 0 would make at(k - 1) throw. Brings the machine and both aliens
// to the middle of the frame, and touches open again only when the machine arrives.
void ColorMixingGame::resetMachine()
{
    for (int k : _colorsMixed) {
        auto& group = *_aliens.at(k - 1).group;
        group.animator().stop(true);
        group.animator().moveTo(0, 0, Whacamole::SPEED_ANIMATIONS).play();
    }
    moveMachine(0, 0, false);
    _machine->animator().addSyncScript(this, [this] { _touchBlocked = false; }).play();
    _c.required<AnimationNode>("mixmach_light")->seekAndStop(0);
    // From here the prompts and the help button show the circling hand instead of the spoken
    // instruction.
    _idle = 1;
    // On the very first target of round 1 the hand appears after 1 second without waiting for the
    // child to hesitate.
    if (_c.round() == 1 && _tick == 0 && !_tutorialHand) {
        delays().after(1, this, [this] { playAudioIdle2(); });
    } else {
        _idleLadder.wait(TIMEOUT_IDLE);
    }
}

// The hint delay and the idle prompts are cancelled first, so that neither speaks over the mixing.
// When Mippo's state ends, onSequenceEvent makes him happy and plays the applause.
void ColorMixingGame::mixingColors()
{
    _c.helpButton().setVisible(false);
    delays().cancel(_hintWait);
    _idleLadder.cancel();
    setAlienState(_aliens.at(_colorsMixed[0] - 1), D::SEQUENCE_ALIEN_MASK_STATE_IN_MIXMACH_RIGHT);
    setAlienState(_aliens.at(_colorsMixed[1] - 1), D::SEQUENCE_ALIEN_MASK_STATE_IN_MIXMACH_LEFT);
    createMixedColor();
    _mippo->setState(D::SEQUENCE_MIPPO_STATE_START_MIX);
    stopVoices();
    Whacamole::playEffect(_c.data().audio_sfx_whacamole_mixcolor_mix());
}

// Makes the result alien from a copy of the first group, since the layers are alike and only the
// mask colour differs. The nested delays add up: the pipe opens after 2 seconds, the alien is
// ejected at 2.1 and the paint sound follows at 5.1.
void ColorMixingGame::createMixedColor()
{
    auto made = base::cast<NodeGroup>(_c.required("aliencolor1")->duplicate());
    const auto& home = *_aliens.at(_colorsMixed[1] - 1).group;
    made->setPosition(home.x(), home.y());
    made->setAlpha(1);
    made->setVisible(true);
    _newMixedAliens->addNode(made);
    _alienMixed = {.group = made,
                   .mask = base::cast<SequenceNode>(base::Ref<Node>(&made->getNodeAt(0))),
                   .ghost = base::cast<SequenceNode>(base::Ref<Node>(&made->getNodeAt(1)))};
    setAlienState(_alienMixed, D::SEQUENCE_ALIEN_MASK_STATE_IN_MIXMACH_FINAL, -1);
    _alienMixed.mask->setColor(target().regular());
    delays().after(kMixing, this, [this] {
        _pipe->animator().stop(true);
        _pipe->setState(D::SEQUENCE_PIPE_STATE_OUT);
        delays().after(kEject, this, [this] {
            Whacamole::playEffect(_c.data().audio_sfx_whacamole_mixcolor_eject());
            setAlienState(_alienMixed, D::SEQUENCE_ALIEN_MASK_STATE_TO_PAINTPOT);
            // The end of the ghost's state is what calls paintPotPutAlien, so the mixed alien
            // needs this listener for the game to go on.
            _alienMixed.ghost->setSequenceListener(this);
            stopVoices();
            auto correct = _c.data().audio_vo_mix_correct();
            correct->setListener(this);
            correct->play();
            delays().after(kToPaint, this, [this] {
                stopVoices();
                Whacamole::playEffect(_c.data().audio_sfx_whacamole_mixcolor_alientopaint());
            });
        });
    });
}

void ColorMixingGame::paintPotPutAlien()
{
    // Out of sight now, and gone after this frame: its picture is still being shown.
    _alienMixed.group->setVisible(false);
    // The delay keeps its own reference to the group, because _alienMixed is emptied straight
    // after.
    delays().after(0, this, [made = _alienMixed.group] { made->removeFromParent(true); });
    _alienMixed = {};
    auto& pot = dynamic_cast<NodeGroup&>(shelf().getNodeAt(0));
    pot.getNodeAt(0).setAlpha(1);
    pot.getNodeAt(1).setAlpha(1);
    dynamic_cast<AnimationNode&>(pot.getNodeAt(1)).setColor(target().regular());
    // With three targets, _tick 0 and 1 lead to another mix and 2 ends the mixing.
    if (static_cast<std::size_t>(_tick) + 1 < targetCount()) {
        placeAliensUsed();
    } else {
        hideMachine();
    }
}

// Sets both used aliens 100 units below home and lets them pop up in 0.2 seconds. Only the first
// tween carries the callback; with one on each, _tick would advance twice.
void ColorMixingGame::placeAliensUsed()
{
    for (std::size_t s = 0; s < 2; ++s) {
        Alien& alien = _aliens.at(_colorsMixed.at(s) - 1);
        setAlienState(alien, D::SEQUENCE_ALIEN_MASK_STATE_JUMP_LOW, -1);
        alien.group->setPosition(static_cast<float>(alien.homeX), static_cast<float>(alien.homeY + kPopUp));
        auto move = tween::juggler().to(alien.group, kPopUpTime, {.y = alien.homeY});
        if (s == 0) {
            move.onComplete(this, [this] { changePotColor(); });
        }
    }
}

// Passes the colour from the receiving pot to its final one, filling from the bottom. With three
// targets, _tick 0 goes to pot 2 and 1 to pot 1, while the last colour simply stays in pot 0.
void ColorMixingGame::changePotColor()
{
    auto& receiving = dynamic_cast<NodeGroup&>(shelf().getNodeAt(0));
    receiving.getNodeAt(0).setAlpha(0);
    receiving.getNodeAt(1).setAlpha(0);
    auto& pot = dynamic_cast<NodeGroup&>(shelf().getNodeAt(static_cast<int>(targetCount()) - 1 - _tick));
    pot.getNodeAt(0).setAlpha(1);
    pot.getNodeAt(1).setAlpha(1);
    dynamic_cast<AnimationNode&>(pot.getNodeAt(1)).setColor(target().regular());
    // target() depends on _tick, so the pot is coloured before this step and the machine after it.
    ++_tick;
    tintMachine();
}

void ColorMixingGame::hideMachine()
{
    moveMachine(_machine->x(), kMachineGone, false);
    _machine->animator().play();
    for (auto& alien : _aliens) {
        alien.group->setVisible(false);
    }
    // The end of the run-off state starts moveYPaintPot, so without the listener the game would
    // stop here.
    _mippo->setSequenceListener(this);
    _mippo->setState(D::SEQUENCE_MIPPO_STATE_RUN_OFF);
    // He runs out of the picture: the drawing needs the whole stage.
    _mippo->animator().stop(true);
    _mippo->animator().moveTo(kMippoGone, _mippo->y(), Whacamole::SPEED_FINAL_ANIMATIONS).play();
    Whacamole::playEffect(_c.data().audio_sfx_whacamole_mixcolor_mipporun());
}

// When this line finishes, onAudioEvent names the target and, on levels 1 and 2, plans the spoken
// hint.
void ColorMixingGame::playAudioIdle1()
{
    stopVoices();
    auto line = _c.data().audio_vo_mix_inst();
    line->setListener(this);
    line->play();
    _idleLadder.wait(TIMEOUT_IDLE);
}

// The hand fades in from 0.7 to 1 second, circles until 3 and is gone at 3.3. The voice starts at
// 1 second, together with the circling.
void ColorMixingGame::playAudioIdle2()
{
    stopVoices();
    _c.data().audio_vo_finger()->playDelayed(kFingerLine);
    removeHand();
    auto hand = _c.commonData().reference_tutorial_mippo_hand();
    hand->setTouchable(false);
    hand->setPosition(static_cast<float>(kHandX), static_cast<float>(kHandY));
    hand->setRotation(static_cast<float>(kHandRotation));
    hand->setAlpha(0);
    _c.overNode().addNode(hand);
    _tutorialHand = hand;
    tween::juggler().to(hand, 0.3, {.alpha = 1.0}).delay(0.7);
    tween::juggler()
        .to(hand, 2)
        .delay(1)
        .ease(tween::ease::quadInOut)
        .path(tween::Path{.points = {kHandLoop.begin(), kHandLoop.end()}, .kind = tween::PathKind::Soft});
    tween::juggler().to(hand, 0.3, {.alpha = 0.0}).delay(3).onComplete(this, [this] { removeHand(); });
    _idleLadder.wait(TIMEOUT_IDLE);
}

// The tweens are killed before the hand goes, since its fade-out ends in a call to this method and
// could otherwise remove a newer hand.
void ColorMixingGame::removeHand()
{
    if (_tutorialHand) {
        tween::juggler().killTweensOf(_tutorialHand.get());
        _tutorialHand->removeFromParent(true);
        _tutorialHand = nullptr;
    }
}

// Remembers the step and the audio before playing, because onAudioEvent recognises the hint by
// this pointer and picks the next step from _hint.
void ColorMixingGame::playHint(Hint step, const base::Ref<velbric::assets::Audio>& line)
{
    _hint = step;
    _actualAudio = line;
    line->setListener(this);
    line->play();
}

void ColorMixingGame::cutHint()
{
    // The listener is taken off before the stop, so that ending the line early cannot set off the
    // next step of the hint.
    if (_actualAudio) {
        _actualAudio->setListener(nullptr);
        _actualAudio->stop();
    }
    _actualAudio = nullptr;
    _hint = Hint::None;
}

// Finished lines drive the speech. The hint runs as a chain: first source, "and", second source,
// "make", target; each finished line starts the next.
void ColorMixingGame::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    if (event.type() != velbric::assets::AudioEvent::FINISH) {
        return;
    }
    auto* audio = event.audio();
    const std::string& id = audio->id();
    if (id == "vo_mix_inst") {
        _c.bothLine(target().regular())->play();
        if (_c.level() <= 2) {
            // The instruction can be repeated, so an older wait is dropped first; otherwise two
            // hint chains could run.
            delays().cancel(_hintWait);
            _hintWait = delays().after(kHintWait, this, [this] {
                stopVoices();
                playHint(Hint::FirstSource, _c.colorLine(target().mix1()->regular()));
            });
        }
        return;
    }
    if (id == "vo_mix_correct") {
        _c.bothLine(target().regular())->play();
        return;
    }
    if (audio != _actualAudio.get()) {
        return;
    }
    audio->setListener(nullptr);
    switch (_hint) {
        case Hint::FirstSource:
            stopVoices();
            playHint(Hint::And, _c.data().audio_vo_and());
            break;
        case Hint::And:
            playHint(Hint::SecondSource, _c.colorLine(target().mix2()->regular()));
            break;
        case Hint::SecondSource:
            stopVoices();
            playHint(Hint::Make, _c.data().audio_vo_make());
            break;
        case Hint::Make:
            playHint(Hint::Target, _c.colorLine(target().regular()));
            break;
        case Hint::Target:
        case Hint::None:
            _actualAudio = nullptr;
            _hint = Hint::None;
            break;
    }
}

// Finds the alien a sequence belongs to and reports through colourLayer whether it is the mask.
// For the mixed alien only the ghost is matched. With no match it returns null and leaves
// colourLayer unchanged.
ColorMixingGame::Alien* ColorMixingGame::alienOf(const velbric::assets::Sequence* sequence, bool& colourLayer)
{
    for (auto& alien : _aliens) {
        if (alien.mask->sequence() == sequence || alien.ghost->sequence() == sequence) {
            colourLayer = alien.mask->sequence() == sequence;
            return &alien;
        }
    }
    if (_alienMixed.group && _alienMixed.ghost->sequence() == sequence) {
        colourLayer = false;
        return &_alienMixed;
    }
    return nullptr;
}

void ColorMixingGame::mippoIdle()
{
    int state = D::SEQUENCE_MIPPO_STATE_IDLE1;
    // A draw of 1 chooses among the other three states, anything else stays with IDLE1. The second
    // draw less 3 is the index, so 4 gives 1, which is IDLE4.
    if (MathUtil::random(1, 3) == 1) {
        constexpr std::array others{D::SEQUENCE_MIPPO_STATE_IDLE3, D::SEQUENCE_MIPPO_STATE_IDLE4,
                                    D::SEQUENCE_MIPPO_STATE_IDLE5};
        state = others.at(static_cast<std::size_t>(MathUtil::random(3, 5) - 3));
    }
    _mippo->setState(state);
}

// Mippo's events are handled first, then those of the aliens. What happens next depends on the
// state that has just ended, so a state set without its listener leads nowhere.
void ColorMixingGame::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH) {
        return;
    }
    if (event.sequence() == _mippo->sequence()) {
        switch (_mippo->stateIndex()) {
            case D::SEQUENCE_MIPPO_STATE_IDLE1:
            case D::SEQUENCE_MIPPO_STATE_IDLE3:
            case D::SEQUENCE_MIPPO_STATE_IDLE4:
            case D::SEQUENCE_MIPPO_STATE_IDLE5:
                mippoIdle();
                break;
            case D::SEQUENCE_MIPPO_STATE_HAPPY:
                _mippo->setState(D::SEQUENCE_MIPPO_STATE_IDLE1);
                break;
            case D::SEQUENCE_MIPPO_STATE_START_MIX:
                _mippo->setState(D::SEQUENCE_MIPPO_STATE_HAPPY);
                Whacamole::playEffect(_c.data().audio_sfx_whacamole_chscolor_mippoapplause());
                break;
            case D::SEQUENCE_MIPPO_STATE_RUN_OFF:
                _mippo->setSequenceListener(nullptr);
                moveYPaintPot();
                break;
            default:
                break;
        }
        return;
    }
    bool colourLayer = false;
    Alien* alien = alienOf(event.sequence(), colourLayer);
    if (alien == nullptr) {
        return;
    }
    auto* layer = colourLayer ? alien->mask.get() : alien->ghost.get();
    switch (layer->stateIndex()) {
        case D::SEQUENCE_ALIEN_MASK_STATE_JUMP_LOW:
            layer->setState(D::SEQUENCE_ALIEN_MASK_STATE_JUMP_LOW);
            // Both layers restart, but the sound hangs on the mask alone and so plays once per
            // jump.
            if (colourLayer) {
                Whacamole::playEffect(_c.data().audio_sfx_whacamole_mixcolor_aliensjumpshort());
            }
            break;
        case D::SEQUENCE_ALIEN_MASK_STATE_TO_MIXMACH_RIGHT:
        case D::SEQUENCE_ALIEN_MASK_STATE_TO_MIXMACH_LEFT:
            if (!colourLayer) {
                alien->ghost->setSequenceListener(nullptr);
                // With one alien inside, touches open for the second choice; with two,
                // resetMachine opens them later.
                if (_colorsMixed[0] != 0 && _colorsMixed[1] != 0) {
                    resetMachine();
                } else {
                    _touchBlocked = false;
                }
            }
            break;
        case D::SEQUENCE_ALIEN_MASK_STATE_TO_PAINTPOT:
            if (alien == &_alienMixed) {
                paintPotPutAlien();
            }
            break;
        case D::SEQUENCE_ALIEN_MASK_STATE_JUMP_DOWN_TO_PAINTPOT:
            if (!colourLayer) {
                alien->ghost->setSequenceListener(nullptr);
                // The distance from the start of the vector gives the number from 1: the third
                // alien is 2 + 1 = 3.
                const int k = static_cast<int>(alien - _aliens.data()) + 1;
                alien->group->animator().stop(true);
                alien->group->animator()
                    .moveTo(alien->group->x(), alien->group->y() + kSink, Whacamole::SPEED_FINAL_ANIMATIONS)
                    .addSyncScript(this, [this, k] { alienInPot(k); })
                    .play();
            }
            break;
        default:
            break;
    }
}

void ColorMixingGame::stopIdle()
{
    _idleLadder.cancel();
    _idle = 0;
}

// While the hand is still moving, a press on help changes nothing, so the demonstration is not
// restarted halfway.
void ColorMixingGame::useHelp()
{
    if (_idle == 0) {
        playAudioIdle1();
    } else if (!_tutorialHand || !tween::juggler().isTweening(_tutorialHand.get())) {
        playAudioIdle2();
    }
}

// Lines up the mixed pots, which drop to the row's height and then move across. With 3 targets and
// 6 aliens there are nine pots, so the row starts at 110: pot 2 goes to 110, pot 1 to 210, pot 0
// to 310. _posXPaintPot then stands at 410 for the next pot.
void ColorMixingGame::moveYPaintPot()
{
    const int m = static_cast<int>(targetCount());
    const std::size_t pots = targetCount() + _aliens.size();
    _posXPaintPot = pots == 9 ? kRowStartNine : 170;
    Whacamole::playEffect(_c.data().audio_sfx_whacamole_draw_transition());
    for (int j = 0; j < m; ++j) {
        Node& pot = shelf().getNodeAt(j);
        const double x = _posXPaintPot + kRowStep * (m - 1 - j);  // the lowest pot arrives first
        auto& animator = pot.animator();
        animator.stop(true);
        animator.moveTo(pot.x(), _posYPaintPot, Whacamole::SPEED_FINAL_ANIMATIONS)
            .moveTo(x, _posYPaintPot, Whacamole::SPEED_FINAL_ANIMATIONS);
        // One pot alone carries the script, so the remaining pots are created once.
        if (j == 0) {
            animator.addSyncScript(this, [this] { createOthersPaintPots(); });
        }
        animator.play();
    }
    _posXPaintPot += kRowStep * m;
}

void ColorMixingGame::createOthersPaintPots()
{
    const std::size_t n = _aliens.size();
    _paintPotArray.assign(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        auto pot = newPot();
        pot->setPosition(static_cast<float>(_posXPaintPot), static_cast<float>(_posYPaintPot));
        _posXPaintPot += kRowStep;
        pot->setTouchListener(this);
        shelf().addNode(pot);
        // Alien 1 gets the rightmost pot. With six aliens and a start of 410, the pot made first
        // is stored at index 5 and the one at 910 at index 0.
        _paintPotArray.at(n - 1 - i) = pot;  // counted from the right
        auto& animator = pot->animator();
        kBlink.key(animator);
        if (i == 0) {
            animator.addSyncScript(this, [this] { placeColorAlienWalking(); });
        }
        animator.play();
    }
}

// Starts each alien 870 units left of its home and walks it to its own pot. All have the same
// speed, so they arrive according to distance, and each then begins its jump by itself.
void ColorMixingGame::placeColorAlienWalking()
{
    Whacamole::playEffect(_c.data().audio_sfx_whacamole_draw_aliensentry());
    // The pot row lies in design units; the aliens walk in the frame of the machine.
    const double frameY = 160;
    for (std::size_t k = 0; k < _aliens.size(); ++k) {
        Alien& alien = _aliens[k];
        alien.group->animator().stop(true);
        alien.group->setVisible(true);
        alien.group->setPosition(static_cast<float>(alien.homeX - kWalkFrom),
                                 static_cast<float>(_posYPaintPot - frameY - kWalkAbovePot));
        setAlienState(alien, D::SEQUENCE_ALIEN_MASK_STATE_WALK, -1);
        alien.mask->setSequenceListener(nullptr);
        alien.ghost->setSequenceListener(nullptr);
        // Pot positions are design units, so the frame's x comes off: a pot at 910 gives 443.
        const double x = _paintPotArray.at(k)->x() - kFrameX;
        alien.group->animator()
            .moveTo(x, alien.group->y(), kWalkSpeed)
            .addSyncScript(this,
                           [this, k] {
                               Alien& a = _aliens[k];
                               setAlienState(a, D::SEQUENCE_ALIEN_MASK_STATE_JUMP_DOWN_TO_PAINTPOT);
                               a.ghost->setSequenceListener(this);
                           })
            .play();
    }
}

// Hides alien k and fills its pot with its colour. _landed counts the arrivals, which may come in
// any order, and only the last one goes on to the closing line and the next game.
void ColorMixingGame::alienInPot(int k)
{
    Alien& alien = _aliens.at(k - 1);
    alien.group->setVisible(false);
    auto& pot = *_paintPotArray.at(k - 1);
    pot.getNodeAt(0).setAlpha(1);
    pot.getNodeAt(1).setAlpha(1);
    dynamic_cast<AnimationNode&>(pot.getNodeAt(1)).setColor(alien.mask->color());
    if (++_landed < static_cast<int>(_aliens.size())) {
        return;
    }
    auto& data = _c.data();
    const std::array lines{data.audio_vo_part3a(), data.audio_vo_part3b(), data.audio_vo_part3c()};
    stopVoices();
    lines.at(static_cast<std::size_t>(MathUtil::random(0, 2)))->play();
    delays().after(kPassageWait, this, [this] { goToNextGame(); });
}

// The idle prompts are stopped before the shelf leaves. The container is asked for the drawing
// only when the shelf has finished its one-second rise.
void ColorMixingGame::goToNextGame()
{
    stopIdle();
    auto& s = shelf();
    s.animator().stop();
    tween::juggler().to(&s, kShelfRise, {.y = kShelfUp}).ease(tween::ease::linear).onComplete(this, [this] {
        _c.showGameFreeDraw();
    });
}

}  // namespace units::unit3::whacamole
