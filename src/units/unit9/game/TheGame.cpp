/*
 * Runs a level from the first slide-in to the tally and the workshop. Callbacks drive it: the row
 * of machines slides in, the round's targets are said, `startMachines()` lets shapes fall,
 * `landed()` judges them, and `machinesLeave()` slides the row out to `roundCheck()`, which goes
 * on to another group, a round, the break or the end. `_phase`, `_round`, `_group` and
 * `_machineStep` carry the state between callbacks. The tutorial uses the same row but moves on
 * through `tutorialStep()`. Once the workshop exists, touches, help and the skip button are passed
 * on to it.
 */
#include "units/unit9/game/TheGame.h"

#include <algorithm>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/Blink.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/game/SoundsAside.h"
#include "units/shared/game/TallyWall.h"
#include "units/unit9/game/Game.h"
#include "units/unit9/game/GameData.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit9::game {

using common::CommonLayout;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::math::MathUtil;

namespace {

constexpr const char* kRecord = "toyfactory";
constexpr double kFadeIn = 0.5;
// The row waits this far right of its place before it slides in, and leaves as far to the left.
constexpr float kRowOut = 1024;
constexpr double kSlideIn = 4;
constexpr double kSlideInDelay = 0.5;
constexpr double kSlideOut = 1.5;
constexpr double kSlideOutDelay = 1;
constexpr double kTutorialOutDelay = 0.5;
constexpr double kOutSound = 0.65;
constexpr double kTutorialOutSound = 0.7;
constexpr double kArmVolume = 0.2;
constexpr double kIdle = 7;
constexpr double kIconLeg = 0.3;
constexpr int kIconRepeats = 5;
constexpr double kEndWait = 3;
constexpr double kEndFade = 1;
constexpr double kOkkiWait = 11;
constexpr double kOkkiGrumble = 5.5;
constexpr float kOkkiFrom = -200;
constexpr float kOkkiTo = 1200;
/// Machines that start together let their shapes go this far apart, so that one train can
/// catch them all.
constexpr double kTogetherStagger = 1.8;
// The cone reaches cart height about 3.6 seconds after the cube has landed: 1.8 for the lights,
// this 1, and 250 units at 300 a second. That is some 6.3 seconds into the lesson, when the train
// has finished its move to the left at 5.6; without the extra second it would come down during the
// move.
constexpr double kTutorialSecondHold = 1;
constexpr float kHandY = 590;
constexpr shared::common::Blink kWagonBlink{.count = 4, .shown = 0.3, .hidden = 0.15};
constexpr shared::common::Blink kHelpBlink{.count = 6, .shown = 0.3, .hidden = 0.15};

// Member pointers let the table be constant while the sounds are still fetched from the data when
// needed. The first target of a round takes `plural`, the later ones `andPlural`.
struct TargetLines {
    const char* shape;
    base::Ref<velbric::assets::Audio> (GameData::*plural)() const;
    base::Ref<velbric::assets::Audio> (GameData::*andPlural)() const;
};
constexpr TargetLines kTargetLines[] = {
    {"cube", &GameData::audio_mvo_tf8_cubes, &GameData::audio_mvo_tf8_andcubes},
    {"sphere", &GameData::audio_mvo_tf8_spheres, &GameData::audio_mvo_tf8_andspheres},
    {"cone", &GameData::audio_mvo_tf8_cones, &GameData::audio_mvo_tf8_andcones},
    {"cylinder", &GameData::audio_mvo_tf8_cylinders, &GameData::audio_mvo_tf8_andcylinders},
    {"prism", &GameData::audio_mvo_tf8_rectprisms, &GameData::audio_mvo_tf8_andrectprisms},
    {"pyramid", &GameData::audio_mvo_tf8_pyramids, &GameData::audio_mvo_tf8_andpyramids},
};

constexpr const char* kCountLines = "vo_ft_score_";
constexpr const char* kMoreThanCap = "vo_gm46_morethan25";

using Sound = base::Ref<velbric::assets::Audio> (GameData::*)() const;
/// What the play sounds as the carts roll, from timers, tweens and the drops (the solids' names
/// aside: `kTargetLines`).
constexpr Sound kPlaySounds[] = {
    &GameData::audio_sfx_beep,
    &GameData::audio_sfx_magnetarmbeep,
    &GameData::audio_sxf_magnetarms,
    &GameData::audio_sfx_softbonk,
    &GameData::audio_sxf_catch,
    &GameData::audio_sfx_messy,
    &GameData::audio_sxf_sweeping,
    &GameData::audio_sfx_grumpyokki,
    &GameData::audio_sfx_sp7_robotarm,
    &GameData::audio_sfx_steamwhistle,
    &GameData::audio_sfx_mippogiggle,
    &GameData::audio_sfx_drakkoannoyedquack,
    &GameData::audio_vo_tf5_usethecarts,
    &GameData::audio_vo_tf6_movethecart,
    &GameData::audio_vo_tf6_movethecarts,
    &GameData::audio_vo_tf14_movethecarttocatch,
    &GameData::audio_vo_tf14_movethecartstocatch,
    &GameData::audio_mvo_tf8_onlycatch,
    &GameData::audio_mvo_tf8_nowcatch,
    &GameData::audio_vo_tf9_sorry,
    &GameData::audio_vo_tf9_oops,
    &GameData::audio_vo_tf9_whoops,
    &GameData::audio_vo_tf12_phew,
    &GameData::audio_vo_tf12_breaktime,
    &GameData::audio_vo_tf12_huffhuff,
    &GameData::audio_vo_tf12_okkisays,
};
/// What only the tutorial says.
constexpr Sound kTutorialSounds[] = {&GameData::audio_vo_tf6_watchout, &GameData::audio_vo_tf6_letsbegin,
                                     &GameData::audio_vo_tf7_ifyouneedhelp};

// The length is written out in `roundCheck()`, in the draw from 1 to 4 and in the remainder by 4,
// so a fifth line needs changes there too.
constexpr base::Ref<velbric::assets::Audio> (GameData::*kBreakLines[])() const = {
    &GameData::audio_vo_tf12_phew, &GameData::audio_vo_tf12_breaktime, &GameData::audio_vo_tf12_huffhuff,
    &GameData::audio_vo_tf12_okkisays};
// `checkPiecesWeagon()` draws an index from 0 to 2 for these three; its bounds have to follow the
// table.
constexpr base::Ref<velbric::assets::Audio> (GameData::*kApologies[])() const = {
    &GameData::audio_vo_tf9_sorry, &GameData::audio_vo_tf9_oops, &GameData::audio_vo_tf9_whoops};

// Holds what has to outlast this object: that the tutorial was shown, and which break line comes
// next.
shared::game::RunRecord& record()
{
    return shared::game::RunRecord::of(9, kRecord);
}

}  // namespace

// The level is clamped to 1 to 3 because tables are indexed with `_level - 1`. The idle countdown
// is told to be quiet while `_counting` is off or `_blocked` is on, and `idlePrompt()` resets it
// after a prompt.
TheGame::TheGame(Game& game, int level, const Tunables& tunables, bool tutorial)
    : _game(game),
      _level(std::clamp(level, 1, 3)),
      _tunables(tunables),
      _idle(game.delays(), {.first = kIdle,
                            .later = kIdle,
                            .quiet = [this] { return !_counting || _blocked; },
                            .prompt = [this](int) { return idlePrompt(); },
                            .holdsAtPrompt = true}),
      _tutorialMode(tutorial)
{
    auto& d = data();
    // Beeps, bonks and lines start inside frames while the carts roll, from timers, tweens and the
    // drops: their samples are decoded beside the loop now rather than on each one's first play.
    // The tutorial's only when it plays; the tally's and the workshop's as they come near, since
    // samples decoded ahead take memory until they play.
    std::vector<base::Ref<velbric::assets::Audio>> sounds;
    for (const Sound sound : kPlaySounds) {
        sounds.push_back((d.*sound)());
    }
    for (const TargetLines& t : kTargetLines) {
        sounds.push_back((d.*t.plural)());
        sounds.push_back((d.*t.andPlural)());
    }
    if (tutorial) {
        for (const Sound sound : kTutorialSounds) {
            sounds.push_back((d.*sound)());
        }
    }
    shared::game::decodeLinesAside(sounds);
    _ends = base::make<shared::game::LineEnds>();
    _root = d.layout_thegame();
    _root->setAlpha(0);
    game.addNode(_root);
    _overlay = game.commonData().layout_all();
    _overlay->setMode(CommonLayout::MODE_SKIP);
    _overlay->setButtonsListener(&game);
    game.addNode(_overlay);
    _container = _root->byId<NodeGroup>("container");
    _okki = _root->getNodeById("okki");
    _curtain = _root->getNodeById("tap");
    _train = std::make_unique<Characteres>(
        *_root->byId<NodeGroup>("characteres"), game.delays(),
        Characteres::Sounds{.giggle = d.audio_sfx_mippogiggle(), .quack = d.audio_sfx_drakkoannoyedquack()});
    _train->node().setTouchListener(static_cast<Node*>(&game));
    _fronts = std::make_unique<WagonFront>(*_root->byId<NodeGroup>("wagonsfront"));
    for (int i = 0; i < 3; ++i) {
        auto node = _container->byId<NodeGroup>("semaphore_" + std::to_string(i + 1));
        _machines[static_cast<std::size_t>(i)] =
            std::make_unique<Semaphores>(*node, game.delays(),
                                         Semaphores::Sounds{.beep = d.audio_sfx_beep(),
                                                            .release = d.audio_sfx_magnetarmbeep(),
                                                            .arms = d.audio_sxf_magnetarms(),
                                                            .bonk = d.audio_sfx_softbonk()});
        _machines[static_cast<std::size_t>(i)]->landed = [this](Semaphores& m, const Semaphores::Landing& l) {
            landed(m, l);
        };
    }
    _levels.init(_level, _tunables.distractorShape);
    _names = base::make<common::Script>(_root.get());
    _drag = std::make_unique<shared::Drag>(*_root, *_root);

    // Stage entry and start.
    _okki->setVisible(false);
    _container->setX(kRowOut);
    // The train cannot be dragged until `startPlay()`, so the tutorial moves it undisturbed.
    _train->node().setTouchable(false);
    _overlay->help()->setTouchable(false);
    if (_tutorialMode) {
        _tutorial = base::make<common::Script>(_root.get(), _overlay);
        prepareTutorial();
    } else {
        startPlay();
        statusHelp(true);
        _overlay->help()->setTouchable(false);
        // The opening line and the row's arrival may end in either order. If the row is first,
        // `arrived()` leaves `_arrived` set and the line's end says the round prompt; if the line
        // is first, `arrived()` says it itself.
        _usingCarts = true;
        _ends->play(d.audio_vo_tf5_usethecarts(), _root.get(), [this] {
            _usingCarts = false;
            if (_arrived && _promptDue) {
                roundPrompt();
            }
        });
    }
    tween::to(_root, kFadeIn, {.alpha = 1});
}

TheGame::~TheGame()
{
    _payoff = nullptr;
    // The callbacks hold a bare `this`, so they are dropped and the scripts disposed of before the
    // members go.
    _ends->forgetAll();
    _idle.cancel();
    for (auto* script : {&_tutorial, &_names}) {
        if (*script) {
            (*script)->dispose();
        }
    }
}

GameData& TheGame::data() const
{
    return _game.data();
}

void TheGame::leaving()
{
    if (_payoff) {
        _payoff->stopALL();
    }
    unloadTally();
    // Cutting a line now starts nothing.
    _ends->forgetAll();
    _idle.cancel();
    if (_tutorial && _tutorial->playing()) {
        _tutorial->stop(false, false);
    }
    if (_names->playing()) {
        _names->stop(false, false);
    }
}

// The corner buttons.

void TheGame::changeCommonHome()
{
    _overlay->setVisible(true);
    _overlay->setMode(CommonLayout::MODE_BACK_HELP);
}

void TheGame::statusHelp(bool show)
{
    _overlay->setMode(show ? CommonLayout::MODE_BACK_HELP : CommonLayout::MODE_BACK);
}

// The idle countdown.

void TheGame::setIdle(bool on, bool reset)
{
    auto& d = data();
    // While a help line plays, calls to switch the countdown on or off are ignored alike: `help()`
    // has already stopped it, and decides at the line's end whether to start it again.
    if (d.audio_vo_tf14_movethecarttocatch()->playing() || d.audio_vo_tf14_movethecartstocatch()->playing()) {
        return;
    }
    _counting = on;
    if (!on) {
        _idle.cancel();
    } else if (reset || !_idle.running()) {
        _idle.reset();
    }
}

void TheGame::blockIdle(bool blocked)
{
    _blocked = blocked;
    // Blocking leaves the countdown as it is and just mutes its prompt; lifting the block starts
    // one if it is wanted and none runs.
    if (!blocked && _counting && !_idle.running()) {
        _idle.reset();
    }
}

bool TheGame::idlePrompt()
{
    auto& d = data();
    // The countdown starts again when the line ends, so the time spent speaking is not taken from
    // the next 7 seconds.
    _ends->play(_carts > 1 ? d.audio_vo_tf6_movethecarts() : d.audio_vo_tf6_movethecart(), _root.get(), [this] {
        if (_counting) {
            _idle.reset();
        }
    });
    return true;
}

void TheGame::help()
{
    if (_payoff) {
        _payoff->help();
        return;
    }
    if (_tutorialMode || _ended) {
        return;
    }
    auto& d = data();
    // Off first, against a second press during the line. When the targets are just being named,
    // the press cuts the voices and goes no further, and `startMachines()` switches the button on
    // again.
    _overlay->help()->setTouchable(false);
    shared::stopMedia(shared::media::kVoices);
    if (_names->playing()) {
        return;
    }
    setIdle(false, false);
    _ends->play(_carts > 1 ? d.audio_vo_tf14_movethecartstocatch() : d.audio_vo_tf14_movethecarttocatch(), _root.get(),
                [this] {
                    if (_round < _levels.getRounds()) {
                        setIdle(true, true);
                        _overlay->help()->setTouchable(true);
                    }
                });
}

// The train under the finger.

void TheGame::touch(velbric::core::TouchEvent& event)
{
    if (_payoff) {
        _payoff->touch(event);
        return;
    }
    const auto& t = event.touch();
    if (!_train->node().touchable()) {
        return;
    }
    if (t.isBegan()) {
        if (Node* hit = t.node(); hit != nullptr) {
            _train->touchPiece(_train->friendOf(*hit));
        }
        _drag->press(t);
        _drag->pickUp(base::Ref<Node>(&_train->node()), t, shared::Follow::ByStep);
        _root->getNodeById("wagonsfront")->toFront();  // The fronts stay over what the carts hold.
        if (_counting) {
            _idle.reset();
        }
    } else if (t.isMoved() && _drag->node() != nullptr) {
        // The drag writes the node's place itself, so its result is just read. With the train at
        // 400 and the drag putting it at 430, the node goes back to 400 and `moveTo(430)` makes
        // the move. Restoring y keeps the train at its height however the finger wanders, and the
        // fronts take the x the train really got.
        const float y = _train->node().y();
        const float before = _train->x();
        _drag->follow(t);
        const float wanted = _train->x();
        _train->node().setX(before);
        _train->node().setY(y);
        _train->moveTo(wanted);
        _fronts->setX(_train->x());
    } else if (t.isEnded()) {
        if (_drag->node() != nullptr) {
            _drag->release();
        }
        _train->iddle();
    }
}

// The tutorial.

void TheGame::prepareTutorial()
{
    _phase = Phase::Tutorial;
    const int carts = kTutorialCarts[_level - 1];
    _carts = carts;
    _train->putNumWagons(carts);
    _fronts->putNumWagons(carts);
    _machines[0]->showPiece("sphere", "no");
    _machines[1]->showPiece("cone", "no");
    _machines[2]->showPiece("cube", "no");
    const std::vector<std::string> cubes(3, "cube");
    _fronts->putIconWagon(cubes);
    // The tutorial falls at speed 1 and not at the tuned speed, because the times in its script
    // are fixed.
    armMachines(1);
    arrivalSound(0);
    tween::to(_container, kSlideIn, {.x = 0})
        .ease(tween::ease::expoOut)
        .delay(kSlideInDelay)
        .onComplete(_root.get(), [this] { tutorialStep(); });
}

void TheGame::moveTrain(float to)
{
    // The direction is read from the place before the tween starts. The second it takes matches
    // the hand's move in the script, so that hand and train travel together.
    if (to > _train->x()) {
        _train->moveRight();
    } else {
        _train->moveLeft();
    }
    tween::to(&_train->node(), 1, {.x = to}).ease(tween::ease::linear).onComplete(_root.get(), [this] {
        _train->iddle();
    });
}

void TheGame::tutorialStep()
{
    if (!_tutorialMode) {
        return;
    }
    // Called when the row has arrived and after a landing. Step 1 drops the cube and runs the
    // script, step 2 drops the cone; later steps do nothing, since the script's end finishes the
    // tutorial.
    const int step = _tutorialStep++;
    if (step == 1) {
        _machines[2]->start(1);
        ++_machineStarts;
        auto& d = data();
        const float right = kTrainRight[_level - 1];
        const float left = kTrainLeft[_level - 1];
        const std::string blinkCart = _level == 1 ? "wagon_1" : _level == 2 ? "wagon_1" : "wagon_2";
        auto blinkNode = _train->cart(blinkCart);
        auto& s = *_tutorial;
        s.reset();
        s.handPosition(512, 768).handVisible().handMove(512, static_cast<int>(kHandY), 0.8);
        s.async()
            .handMove(static_cast<int>(right), static_cast<int>(kHandY), 1)
            .call([this, right] { moveTrain(right); })
            .audio(_level == 1 ? d.audio_vo_tf6_movethecart() : d.audio_vo_tf6_movethecarts())
            .wait(0);
        // The waits are written as differences of times from the script's start: the hand is in
        // place at 0.8, goes away at 2.8, is back at 4.6 and goes at 5.6, the fronts vanish at 8.6
        // and the closing line starts at 11.5. To move one of these, change the waits on both
        // sides of it.
        s.wait(2.8 - 0.8);
        s.handInvisible();
        s.wait(4.6 - 2.8);
        s.handVisible();
        s.async().handMove(static_cast<int>(left), static_cast<int>(kHandY), 1).call([this, left] { moveTrain(left); });
        s.wait(1);
        s.handInvisible();
        s.async().audio(d.audio_vo_tf6_watchout()).wait(0);
        s.wait(8.6 - 5.6);
        s.call([this] { _fronts->setVisible(false); });
        s.blink(blinkNode, kWagonBlink);
        s.wait(std::max(0.0, 11.5 - 8.6 - kWagonBlink.length()));
        s.audio(d.audio_vo_tf6_letsbegin());
        s.wait(0.5);
        // The script's own end takes the same way out as the skip button.
        s.onFinish([this] { stopTutorial(); });
        s.play();
    } else if (step == 2) {
        _machines[1]->start(1, kTutorialSecondHold);
        ++_machineStarts;
    }
}

void TheGame::stopTutorial()
{
    if (_payoff) {
        _payoff->stopTutorial();
        return;
    }
    // The phase lets this run once: the first call sets Leaving, so a further press during the
    // farewell is ignored.
    if (!_tutorialMode || _phase != Phase::Tutorial || !_tutorial) {
        return;
    }
    if (_tutorial->playing()) {
        _tutorial->stop();
    }
    _phase = Phase::Leaving;
    _overlay->setTouchable(false);
    auto& d = data();
    auto& s = *_tutorial;
    s.reset();
    s.handInverted(true).handPosition(985, 496).handVisible();
    s.async()
        .audio(d.audio_vo_tf7_ifyouneedhelp())
        .blink(_overlay->help(), kHelpBlink)
        .handMove(985, 38, 1, true)
        .wait();
    s.onFinish([this] { tutorialOver(); });
    s.play();
    tween::killAll();
    // A skip during the first half second cuts the stage's fade-in with the other tweens, so the
    // alpha is set by hand.
    _root->setAlpha(1);
    _train->cleanContainers();
    for (int i = 1; i <= 3; ++i) {
        _train->cart("wagon_" + std::to_string(i))->setLit(true);
    }
    _train->iddle();
    // The reset also disowns the queued lights and the release, so no landing comes in to move the
    // steps on while the row leaves.
    for (auto& m : _machines) {
        m->reset();
    }
}

void TheGame::tutorialOver()
{
    // From here `tutorialStep()` returns at once. The row leaves from wherever the cut slide left
    // it, and `startPlay()` brings in a new group from the right.
    _tutorialMode = false;
    record().tutorialShown[1] = true;
    arrivalSound(kTutorialOutSound);
    tween::to(_container, kSlideOut, {.x = -kRowOut})
        .ease(tween::ease::expoIn)
        .delay(kTutorialOutDelay)
        .onComplete(_root.get(), [this] { startPlay(); });
}

void TheGame::chekPieceTutoial(const std::string& cart, const std::string& shape, const Node& piece)
{
    auto& d = data();
    if (shape == "cube") {
        _train->goodPiece(cart, piece);
        d.audio_sxf_catch()->play();
    } else {
        _train->badPiece(cart);
        d.audio_sfx_messy()->play();
    }
    tutorialStep();
}

// Play.

void TheGame::startPlay()
{
    // Both ways in meet here, after the tutorial or straight from the constructor; the touch that
    // `stopTutorial()` took from the buttons is given back.
    _overlay->setTouchable(true);
    _tutorialMode = false;
    record().tutorialShown[1] = true;
    changeCommonHome();
    _train->node().setTouchable(true);
    _carts = _levels.getWagons(1);
    _train->putNumWagons(_carts);
    _fronts->putNumWagons(_carts);
    _fronts->setVisible(true);
    _train->cleanContainers();
    _round = 1;
    _group = 1;
    startRound();
}

void TheGame::startRound()
{
    // Okki crosses at most once a level, at the start of round 3 on levels 2 and 3. The draw has
    // to reach `percentOkki`, so at 30 a draw of 30 lets him cross and 29 does not; raising the
    // value makes him rarer.
    if (!_crossed && _round == 3 && _level >= 2 && _score >= static_cast<int>(_tunables.okkiScore)) {
        if (MathUtil::random(0, 100) >= static_cast<int>(_tunables.percentOkki)) {
            _crossed = true;
            crossOkki();
        }
    }
    _levels.generateGroupPieces(_round);
    _train->cleanContainers();
    const int carts = _levels.getWagons(_round);
    if (carts != _train->getNumWagons()) {
        _carts = carts;
        _train->putNumWagons(carts);
        _fronts->putNumWagons(carts);
    }
    _carts = carts;
    _fronts->setVisible(true);
    choosePieces();
}

void TheGame::crossOkki()
{
    data().audio_sxf_sweeping()->play();
    _okki->setX(kOkkiFrom);
    _okki->setVisible(true);
    if (auto anim = base::cast<velbric::ui::AnimationNode>(_okki)) {
        anim->play(-1);
    }
    // The round does not wait for him. He sets off 11 seconds after the sweeping sound, grumbles
    // 5.5 seconds later and, at the default 15 seconds, is off the stage after 26.
    tween::to(_okki, _tunables.okkiCrossing, {.x = kOkkiTo})
        .ease(tween::ease::linear)
        .delay(kOkkiWait)
        .onStart(_root.get(),
                 [this] {
                     _game.delays().after(kOkkiGrumble, _root.get(), [this] { data().audio_sfx_grumpyokki()->play(); });
                 })
        .onComplete(_root.get(), [this] {
            _okki->setVisible(false);
            if (auto anim = base::cast<velbric::ui::AnimationNode>(_okki)) {
                anim->stop();
            }
        });
}

void TheGame::armMachines(double speed)
{
    for (auto& m : _machines) {
        m->characteres({.cartAt = [this](float x) { return _train->cartAt(x); },
                        .friendAt = [this](float x) { return _train->friendAt(x); }},
                       speed);
    }
}

void TheGame::choosePieces()
{
    for (auto& m : _machines) {
        m->hidePiece();
    }
    _levels.generatePieces();
    const Pieces& p = _levels.getPieces();
    _fronts->putIconWagon(p.selected);
    armMachines(_tunables.speedDrop);
    for (std::size_t i = 0; i < 3; ++i) {
        _machines[i]->showPiece(p.pieces.at(i), p.differentForm);
    }
    _order = {_machines[0].get(), _machines[1].get(), _machines[2].get()};
    // The shuffled order decides which machine drops first, second and third, not where a shape
    // hangs.
    _order = MathUtil::randomizeArray(_order);
    _machineStep = 1;
    _finished = 0;
    slideIn();
}

void TheGame::arrivalSound(double delay)
{
    // Comes with every slide of the row, in or out, and keeps the idle prompt quiet until
    // `startMachines()` lifts the block.
    blockIdle(true);
    auto arm = data().audio_sfx_sp7_robotarm();
    arm->setVolume(kArmVolume);
    if (delay > 0) {
        arm->playDelayed(delay);
    } else {
        arm->play();
    }
}

void TheGame::slideIn()
{
    _phase = Phase::Arriving;
    _arrived = false;
    _container->setX(kRowOut);
    arrivalSound(0);
    tween::to(_container, kSlideIn, {.x = 0})
        .ease(tween::ease::expoOut)
        .delay(kSlideInDelay)
        .onComplete(_root.get(), [this] { arrived(); });
}

void TheGame::arrived()
{
    // The prompt is said once a round; a further group starts dropping at once.
    if (!_promptDue) {
        startMachines();
        return;
    }
    _arrived = true;
    if (!_usingCarts) {
        roundPrompt();  // Otherwise the opening line's end says it.
    }
}

void TheGame::roundPrompt()
{
    _promptDue = false;
    _arrived = false;
    _phase = Phase::Prompt;
    auto& d = data();
    _ends->play(_round == 1 ? d.audio_mvo_tf8_onlycatch() : d.audio_mvo_tf8_nowcatch(), _root.get(),
                [this] { sayTargets(); });
    if (!_overlay->help()->visible()) {
        statusHelp(false);
    } else {
        _overlay->help()->setTouchable(false);
    }
}

void TheGame::sayTargets()
{
    shared::stopMedia(shared::media::kVoices);
    _overlay->help()->setTouchable(false);
    auto& d = data();
    const Pieces& p = _levels.getPieces();
    const auto icons = _fronts->getIcons();
    auto& s = *_names;
    s.reset();
    for (std::size_t i = 0; i < p.selected.size(); ++i) {
        base::Ref<velbric::assets::Audio> say;
        for (const TargetLines& t : kTargetLines) {
            if (p.selected[i] == t.shape) {
                say = (d.*(i == 0 ? t.plural : t.andPlural))();
            }
        }
        if (i < icons.size()) {
            // The local list is gone when the step runs, so the icon is captured by value. Its
            // alpha is set back to 1 at the end, whichever way the last leg went.
            s.call([this, icon = icons[i]] {
                _fronts->setVisible(true);
                tween::to(icon, kIconLeg, {.alpha = 0})
                    .ease(tween::ease::expoOut)
                    .yoyo()
                    .repeat(kIconRepeats)
                    .onComplete(_root.get(), [icon] { icon->setAlpha(1); });
            });
        }
        if (say) {
            s.audio(say);
        }
    }
    // The countdown may run from here, but the block from the slide keeps it silent until the
    // machines start.
    s.call([this] { setIdle(true, true); });
    s.onFinish([this] {
        shared::stopMedia(shared::media::kVoices);
        startMachines();
    });
    s.play();
}

void TheGame::startMachines()
{
    _phase = Phase::Dropping;
    blockIdle(false);
    _overlay->help()->setTouchable(true);
    // Together, the holds are 0, 1.8 and 3.6 seconds, so the shapes are let go 1.8, 3.6 and 5.4
    // seconds after the start.
    if (_levels.together(_round)) {
        setIdle(true, false);
        for (std::size_t i = 0; i < _order.size(); ++i) {
            ++_machineStarts;
            _order[i]->start(_round, kTogetherStagger * static_cast<double>(i));
        }
        return;
    }
    // One by one, `nextSemaphores()` calls back after each landing: calls 1 to 3 start a machine
    // each and the fourth sends the row away.
    if (_machineStep <= 3) {
        setIdle(true, false);
        ++_machineStarts;
        _order.at(static_cast<std::size_t>(_machineStep++ - 1))->start(_round);
        return;
    }
    _machineStep = 1;
    machinesLeave();
}

void TheGame::landed(Semaphores& /*machine*/, const Semaphores::Landing& landing)
{
    if (_tutorialMode) {
        // A landing without a cart has no node, so the reference may be taken in this branch
        // alone.
        if (!landing.cart.empty()) {
            chekPieceTutoial(landing.cart, landing.shape, *landing.node);
        } else {
            tutorialStep();
        }
        return;
    }
    if (!landing.cart.empty()) {
        checkPiecesWeagon(landing.cart, landing.shape, *landing.node);
    } else {
        nextSemaphores();
    }
}

void TheGame::checkPiecesWeagon(const std::string& cart, const std::string& shape, const Node& piece)
{
    auto& d = data();
    const auto& selected = _levels.getPieces().selected;
    // Cart 1 goes with the first target, cart 2 with the second and cart 3 with the third. With
    // targets cube and cone, a cone scores in wagon_2 and makes a mess in wagon_1; a cart beyond
    // the list takes cubes.
    const std::size_t index = cart == "wagon_3" ? 2 : cart == "wagon_2" ? 1 : 0;
    const std::string target = index < selected.size() ? selected[index] : "cube";
    if (shape == target) {
        _train->goodPiece(cart, piece);
        d.audio_sxf_catch()->play();
        ++_score;
    } else {
        auto messy = d.audio_sfx_messy();
        messy->play();
        const auto apology = kApologies[MathUtil::random(0, 2)];
        // The apology waits for the mess to finish sounding. A wrong shape costs no points.
        _game.delays().after(messy->duration(), _root.get(), [this, apology] { (data().*apology)()->play(); });
        _train->badPiece(cart);
    }
    nextSemaphores();
}

void TheGame::nextSemaphores()
{
    // A landing that comes when the row is no longer dropping must not start another machine or a
    // second slide-out.
    if (_phase != Phase::Dropping) {
        return;
    }
    ++_reports;
    if (_levels.together(_round)) {
        // Machines that started together may report in any order, so they are counted and the
        // third report ends the group.
        if (++_finished >= 3) {
            _finished = 0;
            machinesLeave();
        }
        return;
    }
    startMachines();
}

void TheGame::machinesLeave()
{
    _phase = Phase::Leaving;
    setIdle(false, false);
    tween::to(_container, kSlideOut, {.x = -kRowOut})
        .ease(tween::ease::expoIn)
        .delay(kSlideOutDelay)
        .onStart(_root.get(),
                 [this] {
                     // Done when the tween starts and not before its delay, so the shapes go as
                     // the row begins to move, a second after the last landing.
                     arrivalSound(kOutSound);
                     for (auto& m : _machines) {
                         m->hidePiece();
                     }
                 })
        .onComplete(_root.get(), [this] { roundCheck(); });
}

void TheGame::roundCheck()
{
    if (_group < _levels.getSubRounds(_round)) {
        ++_group;
        choosePieces();
        return;
    }
    ++_round;
    if (_round > _levels.getRounds()) {
        // Put back to the last round, so that later reads of `_round` still name a round that
        // exists.
        _round = _levels.getRounds();
        endLevel();
        return;
    }
    _group = 1;
    if (_round == 3) {
        _phase = Phase::Break;
        ++_breaks;
        auto& r = record();
        // Zero means that no break line has been drawn yet. After a random first one they come in
        // turn: 3 gives huffhuff, 4 gives okkisays, and 5 comes round to phew.
        if (r.counter == 0) {
            r.counter = static_cast<unsigned>(MathUtil::random(1, 4));
        }
        const auto breakLine = kBreakLines[(r.counter - 1) % 4];
        ++r.counter;
        (data().*breakLine)()->play();
        statusHelp(false);
        _train->goBreak(_tunables.breakTime, [this] { endBreakTime(); });
        return;
    }
    _promptDue = true;
    startRound();
}

void TheGame::endBreakTime()
{
    data().audio_sfx_steamwhistle()->play();
    if (!_overlay->help()->visible()) {
        statusHelp(true);
    } else {
        _overlay->setTouchable(true);
    }
    _promptDue = true;
    startRound();
}

void TheGame::endLevel()
{
    // The tally comes once the curtain is down: its pictures and lines are read meanwhile.
    auto& d = data();
    d.atlas_tallyboard()->prefetch();
    d.font_tally()->prefetch();
    shared::game::decodeLinesAside({d.audio_vo_tf17_yaythisishowmany(), d.audio_sfx_mippothememusic(), countLine()});
    _ended = true;
    _phase = Phase::Curtain;
    _curtain->setVisible(true);
    _curtain->setAlpha(0);
    _curtain->toFront();
    setIdle(false, false);
    _overlay->help()->setTouchable(false);
    _train->node().setTouchable(false);
    tween::to(_curtain, kEndFade, {.alpha = 1})
        .ease(tween::ease::quadOut)
        .delay(kEndWait)
        .onComplete(_root.get(), [this] {
            // The play goes after its own curtain's callback.
            _game.delays().after(0, [this] { showTally(); });
        });
}

void TheGame::showTally()
{
    auto& d = data();
    _phase = Phase::Tally;
    shared::stopMedia(shared::media::kVoices);
    _overlay->help()->setTouchable(false);
    std::vector<base::Ref<Node>> pieces;
    // Copied before the stage is removed below, because the pattern cube hangs in the first
    // machine. There is one copy for each catch, so a score of 0 brings up an empty grid.
    if (auto cube = _machines[0]->node().byId<NodeGroup>("pieces")->getNodeByTag("cube", false)) {
        for (int i = 0; i < _score; ++i) {
            pieces.push_back(cube->duplicate());
        }
    }
    _root->removeFromParent(true);
    d.audio_music_toyfactory()->stop(1);
    auto theme = d.audio_sfx_mippothememusic();
    theme->setVolume(Game::kMusicVolume);
    theme->play(-1);
    _overlay->setVisible(false);
    // Read since the level ended; the pages go to the GPU on the upload worker.
    d.atlas_tallyboard()->loadResourcesAside();
    d.font_tally()->loadResourcesAside();
    if (toysEarned() > 0) {
        PlayOff::decodeSoundsAside(d);  // the workshop follows the tally
    }
    _tallyNode = d.layout_tally();
    _game.addNode(_tallyNode);
    _tallyNode->setTouchListener(static_cast<Node*>(&_game));
    _tally = std::make_unique<TallyScreen>(*_tallyNode);
    // Put off to a later call because `endTallyScreen()` destroys the tally, whose own `close()`
    // is still running when it says it is over.
    _tally->done = [this] { _game.delays().after(0, [this] { endTallyScreen(); }); };
    _tally->show(pieces, {d.audio_vo_tf17_yaythisishowmany(), countLine()});
}

void TheGame::unloadTally()
{
    data().atlas_tallyboard()->unloadResources();
    data().font_tally()->unloadResources();
}

base::Ref<velbric::assets::Audio> TheGame::countLine() const
{
    return line(shared::game::TallyWall::countLine(_score, kCountLines, kMoreThanCap, 25).c_str());
}

int TheGame::toysEarned() const
{
    // The higher score is tested first, or a score good for two toys would stop at one. With level
    // 1's defaults of 5 and 9, a score of 4 earns nothing, 7 one toy and 9 two.
    return _score >= static_cast<int>(_tunables.big(_level))     ? 2
           : _score >= static_cast<int>(_tunables.small(_level)) ? 1
                                                                 : 0;
}

void TheGame::endTallyScreen()
{
    auto& d = data();
    d.audio_sfx_mippothememusic()->stop(1);
    _tally = nullptr;
    if (_tallyNode) {
        _tallyNode->removeFromParent(true);
        _tallyNode = nullptr;
    }
    unloadTally();
    const int toys = toysEarned();
    if (toys == 0) {
        _game.backToSelection();
        return;
    }
    _phase = Phase::Payoff;
    auto music = d.audio_music_payofftoyfactory();
    music->stop();
    music->setVolume(Game::kMusicVolume);
    music->play(-1);
    _payoffNode = d.layout_playoff();
    _game.addNode(_payoffNode);
    // The workshop was added after the buttons and would lie over them.
    _overlay->toFront();
    _payoff = std::make_unique<PlayOff>(_game, *_payoffNode, *_overlay);
    // Put off like the tally's end, so that the workshop is not taken down inside its own
    // callback.
    _payoff->done = [this] { _game.delays().after(0, [this] { _game.backToSelection(); }); };
    _payoff->showPlayOff(_level, toys, _tunables.seconds(_level, toys));
}

base::Ref<velbric::assets::Audio> TheGame::line(const char* id) const
{
    return base::cast<velbric::assets::Audio>(data().getAudioById(id));
}

void TheGame::update(double seconds)
{
    if (_payoff) {
        _payoff->update(seconds);
    }
    if (_phase == Phase::Tally || _phase == Phase::Payoff) {
        return;
    }
    for (auto& m : _machines) {
        m->update(seconds);
    }
    // Covers the moves that do not pass through `touch()`, such as the tutorial's tween.
    _fronts->setX(_train->x());
}

}  // namespace units::unit9::game
