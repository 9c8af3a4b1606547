/*
 * Plays a memory game: lamps light a sequence of colours and the child repeats it on a row of
 * buttons. A round runs from playRoundIntroduction through iluminateLamp to shown, which opens the
 * buttons for press. A right sequence sends a boat across, which step moves until boatGone
 * schedules upRound; a mistake reaches upRound after a wait, or ends the game. The Stage holds
 * what one game start needs, such as the rules, the layout, the waits and the tutorial's script.
 * When a tutorial is due, the script works the same lamps and buttons before the first real round.
 */
#include "units/unit10/game2/Game.h"

#include <functional>
#include <string>
#include <utility>

#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/VideoScreen.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/game/SoundsAside.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/AnimationEvent.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit10::game2 {

using shared::game::GameFlow;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::math::MathUtil;
using velbric::ui::AnimationNode;

namespace {

constexpr double kFade = 0.5;
constexpr double kButtonFade = 0.4;
constexpr double kHelpFade = 0.4;
constexpr double kPressHold = 0.5;
constexpr double kIntroductionPause = 1;
constexpr double kYayAfter = 0.5;
constexpr double kWavingAfter = 4;
// Counted from the moment the boat has left, not from the last press.
constexpr double kNextRoundAfterBoat = 2;
// Counted from the mistake itself, since no boat sails after one.
constexpr double kNextRoundAfterError = 4;
constexpr double kEndFadeIn = 1;
constexpr double kEndFadeOut = 0.4;
constexpr double kFiestaAfter = 1;
constexpr double kHelpFromX = 985;
constexpr double kHelpFromY = 496;
constexpr double kHandTurned = 140;
constexpr double kTutorialDisplayAfter = 2.2;
constexpr double kBoatSoundVolume = 0.5;
constexpr double kButtonGap = 4.5;

constexpr int kWaving = GameData::SEQUENCE_MIPPO_STATE_WAVING;
constexpr int kFail = GameData::SEQUENCE_MIPPO_STATE_FAIL;
constexpr int kCelebrating = GameData::SEQUENCE_MIPPO_STATE_CELEBRATING;
constexpr int kIdle2 = GameData::SEQUENCE_MIPPO_STATE_IDLE2;
constexpr int kIdle1 = GameData::SEQUENCE_MIPPO_STATE_IDLE1;
constexpr int kLooking = GameData::SEQUENCE_MIPPO_STATE_LOOKING_INTO_HORIZON;

constexpr std::array kColours{Colour::Yellow, Colour::Blue, Colour::Pink, Colour::Green};

// Returned by reference, so that the count startGame raises stays in the shared record for the
// next start.
shared::game::RunRecord& record()
{
    return shared::game::RunRecord::of(10, "lighthouse");
}

bool voicePlaying()
{
    return velbric::assets::AudioManager::playing(shared::media::kVoices);
}

}  // namespace

// Runs as the argument of the base class's constructor, before the members of Game exist, so it
// must work with its own locals alone.
base::Ref<GameData> Game::readData()
{
    // The layout classes are registered before the file is read, so that its trees are theirs.
    auto data = base::make<GameData>(std::nullopt, false);
    data->load();
    return data;
}

// Hands the flow its callbacks. The one for play builds the stage, and the one for begin sets it
// going, with the tutorial if startGame marked one as due.
Game::Game() : FlowGame(readData())
{
    auto& d = *_data;
    GameFlow::Setup setup{.pickLines = {d.audio_vo_pl1_level1(), d.audio_vo_pl1_level2(), d.audio_vo_pl1_level3()},
                          .loadingScreen = true,
                          .loadingPicture = d.animation_loading_game_duplicate_patterns(),
                          // The way back stops every sound, the music with it: the selection
                          // starts it again from its beginning.
                          .reloadSelection = true};
    setup.selection = shared::game::LevelSelection::Setup::usual(d);
    makeFlow(std::move(setup), GameFlow::Game{.selector = [this] { return makeSelector(); },
                                              .play = [this](int level) { return startGame(level); },
                                              .begin =
                                                  [this](int /*level*/) {
                                                      // No stage may be up when this runs, so the pointer
                                                      // is checked first.
                                                      if (Stage* s = staged<Stage>()) {
                                                          if (s->tutorial) {
                                                              runTutorial(*s);
                                                          } else {
                                                              // startGame put up the skip button; without a
                                                              // tutorial there is nothing to skip, so the back
                                                              // button takes its place.
                                                              s->commonLayout->setMode(common::CommonLayout::MODE_BACK);
                                                              prepareGame(*s);
                                                          }
                                                      }
                                                  }});
}

// Loads the button sound, the spoken lines and the music that the selection screen uses.
void Game::loadSelection()
{
    auto& d = *_data;
    // startGame unloads this atlas, so it has to be loaded again before the selection can come
    // back.
    d.atlas_level()->loadResources();
    for (const auto& line : {d.audio_sfx_button(), d.audio_vo_sg1_wanttoplayagame(), d.audio_vo_sg1_choosealevel(),
                             d.audio_vo_sg2_chooselevel1(), d.audio_vo_pl1_level1(), d.audio_vo_pl1_level2(),
                             d.audio_vo_pl1_level3(), d.audio_music_duplicate_patterns()}) {
        line->loadResources();
    }
}

GameFlow::Selector Game::makeSelector()
{
    // The music runs on unbroken from the selection into the game.
    auto music = _data->audio_music_duplicate_patterns();
    // Starting music that already plays would break it off, so play and volume are left alone
    // then.
    if (!music->playing()) {
        music->play(-1);
        music->setVolume(kMusicVolume);
    }
    return _flow->selectorOf(commonData(), _data->layout_levelselector(), {"button1", "button2", "button3"}, this);
}

// The level goes into the rules at once, because prepareGame later reads level and round back from
// them.
Game::Stage::Stage(Game& g, int level) : game(g), delays(g), ends(base::make<shared::game::LineEnds>())
{
    rules.startLevel(static_cast<unsigned>(level));
}

// Takes down whatever could still call into the stage. The idle ladder goes first, since it works
// on the stage's delays and its functions hold a pointer to the stage.
Game::Stage::~Stage()
{
    idle.reset();
    if (tutorialScript) {
        tutorialScript->dispose();
    }
    // The waiting callbacks refer to this stage, so they are dropped before the object that holds
    // them is disposed.
    ends->forgetAll();
    ends->dispose();
}

// The celebration music loops, so it would play on after the stage if it were not stopped here.
void Game::Stage::leaving()
{
    auto fiesta = game.data().audio_music_duplicate_fiesta();
    if (fiesta->playing()) {
        fiesta->stop();
    }
}

// Builds the stage in its resting state: near boats hidden, lamps dark, buttons locked. It starts
// no round; that is left to the flow's begin callback, which finds the tutorial flag set here.
std::unique_ptr<Game::Stage> Game::startGame(int level)
{
    // Its tutorial's lines, chimes and cheers start from scripts and waits, within a frame.
    shared::game::decodeSoundsAside(*_data);
    _data->atlas_level()->unloadResources();
    auto stage = std::make_unique<Stage>(*this, level);
    Stage& s = *stage;
    s.nodeGame = _data->layout_game();
    auto& game = *s.nodeGame;
    // Hiding the near boats also keeps them still, as step moves a near boat only while it is
    // visible.
    for (int b = 1; b <= 4; ++b) {
        boat(b, s)->setVisible(false);
    }
    for (const Colour c : kColours) {
        lampOf(s, c)->setAlpha(0);
    }
    game.setTouchable(false);
    // The listener restarts the water after each run, so it must be in place before the first one
    // ends.
    game.animated_sea_water()->setAnimationListener(this);
    game.animated_sea_water()->play();
    game.mippo()->setState(kIdle1);
    game.setAlpha(0);
    addNode(s.nodeGame);
    tween::to(s.nodeGame, kFade, {.alpha = 1});

    s.commonLayout = commonData().layout_all();
    s.commonLayout->setButtonsListener(this);
    s.commonLayout->setMode(common::CommonLayout::MODE_SKIP_TOP_LEFT);
    addNode(s.commonLayout);
    s.tutorialScript = base::make<common::Script>(this, s.commonLayout);
    // The ladder's functions keep this plain pointer. The stage owns the ladder and resets it
    // first in its destructor, so the pointer stays valid for them.
    Stage* sp = &s;
    s.idle = std::make_unique<shared::game::IdleLadder>(
        s.delays, shared::game::IdleLadder::Setup{.first = kFirstIdle,
                                                  .later = kLaterIdle,
                                                  .quiet = [sp] { return sp->tutorial || sp->ended; },
                                                  .prompt = [this, sp](int rung) { return idlePrompt(*sp, rung); },
                                                  .holdsAtPrompt = true});

    // The tutorial opens the first two game starts of a run, whatever the level; a skipped one
    // counts too.
    auto& r = record();
    s.tutorial = r.counter < kTutorialStarts;
    // The start is counted before the tutorial plays, so leaving it halfway does not bring it back
    // an extra time.
    if (s.tutorial) {
        ++r.counter;
    }
    prepareMiniBoats(s);
    return stage;
}

// Numbers run from 1, and anything other than 1, 2 or 3 gives boat 4.
base::Ref<NodeGroup> Game::boat(int number, const Stage& s) const
{
    auto& game = *s.nodeGame;
    switch (number) {
        case 1:
            return game.boat1();
        case 2:
            return game.boat2();
        case 3:
            return game.boat3();
        default:
            break;
    }
    return game.boat4();
}

// Lamps are found by their colour's tag, so their order in the layout does not matter.
base::Ref<Node> Game::lampOf(const Stage& s, Colour colour)
{
    return s.nodeGame->lamp_colors()->getNodeByTag(tagOf(colour), false);
}

// Lists the buttons in the order buildRow added them. The index of a button here is therefore also
// the index of its colour in the rules' buttons, which press relies on.
std::vector<base::Ref<Node>> Game::rowOf(const Stage& s)
{
    std::vector<base::Ref<Node>> row;
    auto& container = *s.nodeGame->buttons_container();
    for (int i = 0; i < container.nodeCount(); ++i) {
        row.emplace_back(base::Ref<Node>(&container.getNodeAt(i)));
    }
    return row;
}

// Gives null when the index is past the row or the colour group has no second child.
base::Ref<Node> Game::haloOf(const Stage& s, std::size_t index)
{
    const auto row = rowOf(s);
    if (index >= row.size()) {
        return nullptr;
    }
    // A copy of the template keeps its colour groups in the order yellow, blue, pink, green; the
    // glow is the second child of the group of the button's own colour.
    auto group = base::cast<NodeGroup>(base::cast<NodeGroup>(row[index])->getNodeByTag(row[index]->tag(), false));
    return group && group->nodeCount() > 1 ? base::Ref<Node>(&group->getNodeAt(1)) : nullptr;
}

void Game::helpTouchable(Stage& s, bool touchable)
{
    s.commonLayout->help()->setTouchable(touchable);
}

// Waits that change Mippo's state can run out after dropLayout has cleared the layout, hence the
// check.
void Game::mippo(Stage& s, int state, int loops)
{
    if (s.nodeGame) {
        s.nodeGame->mippo()->setState(state, loops);
    }
}

// Replaces a wait already running, so that two idle changes never stand in the queue through this
// handle. The new one comes 4 to 10 seconds later.
void Game::mippoIdleLater(Stage& s)
{
    s.delays.cancel(s.mippoIdle);
    s.mippoIdle = s.delays.after(MathUtil::randomNumber(4, 10), [this, &s] { mippo(s, kIdle1); });
}

// Puts out the lamps and the glows of the buttons.
void Game::removeHalos(Stage& s)
{
    for (const Colour c : kColours) {
        auto lamp = lampOf(s, c);
        // The tween has to go before the alpha is set, or a flash under way would light the lamp
        // again.
        tween::killTweensOf(lamp);
        lamp->setAlpha(0);
    }
    for (std::size_t i = 0; i < rowOf(s).size(); ++i) {
        auto halo = haloOf(s, i);
        tween::killTweensOf(halo);
        halo->setAlpha(0);
    }
}

// Makes one button for each colour of the rules, or keeps the row that is already standing.
void Game::buildRow(Stage& s)
{
    auto& container = *s.nodeGame->buttons_container();
    const auto& colours = s.rules.colours().buttons;
    // A row of three cannot serve four colours, so it is cleared here and built anew below.
    if (container.nodeCount() > 0 && colours.size() > 3 &&
        static_cast<std::size_t>(container.nodeCount()) != colours.size()) {
        container.removeNodes(true);
    }
    if (container.nodeCount() > 0) {
        return;
    }
    // A row of more than three starts 48 units further left to make room for the extra button.
    double x = colours.size() > 3 ? -197 : -149;
    for (const Colour c : colours) {
        auto copy = base::cast<NodeGroup>(s.nodeGame->button()->duplicate());
        copy->setAlpha(0);
        // The template holds a group for each colour; showing one of them gives the copy its
        // colour.
        copy->getNodeByTag(tagOf(c), false)->setVisible(true);
        // haloOf looks inside the button for a group with the button's own tag, so this tag must
        // match the group shown above.
        copy->setTag(tagOf(c));
        copy->setVisible(true);
        copy->setX(static_cast<float>(x));
        copy->setTouchListener(this);
        container.addNode(copy);
        tween::to(copy, kButtonFade, {.alpha = 1}).delay(0.1);
        // The next button starts one width and the gap to the right of this one.
        x += copy->width() + kButtonGap;
    }
}

// Brings the stage to the start of a round, for the tutorial or for real play as the flag says.
// Outside the tutorial it also starts the introduction, which leads on to the lamps.
void Game::prepareGame(Stage& s)
{
    s.idle->cancel();
    s.idle->setRung(0);
    removeHalos(s);
    if (s.tutorial) {
        s.rules.startTutorial();
    } else {
        // The current round is passed along with the level, so the rules start from the round they
        // already stand at.
        s.rules.startLevel(s.rules.level(), s.rules.round());
    }
    buildRow(s);
    if (s.tutorial) {
        mippo(s, kIdle1);
    } else {
        // The listener is set for real play alone, so the tutorial's own changes of Mippo's state
        // start no idle waits through it.
        s.nodeGame->mippo()->setSequenceListener(this);
        mippo(s, kLooking);
        playRoundIntroduction(s);
    }
    // Buttons stay locked while the lamps show the sequence; shown unlocks them.
    s.nodeGame->setTouchable(false);
}

// Says one of three opening lines, then shows the sequence. The wait is the line's own length plus
// the pause before the first lamp, so after a line of 2 seconds the lamps start at 3.
void Game::playRoundIntroduction(Stage& s)
{
    auto& d = *_data;
    const int n = _introductions.next(3);
    auto line = n == 1 ? d.audio_vo_pl3_letsgo1() : n == 2 ? d.audio_vo_pl3_letsgo2() : d.audio_vo_pl3_letsgo3();
    line->play();
    s.delays.after(line->duration(), [this, &s] { iluminateLamp(s, 0, kIntroductionPause); });
}

// Lights lamp i of the sequence and calls itself for the next one when that lamp is out. With
// three colours, i = 0, 1 and 2 light a lamp and i = 3 ends the chain in shown.
void Game::iluminateLamp(Stage& s, std::size_t i, double delay)
{
    const auto& sequence = s.rules.colours().sequence;
    if (i >= sequence.size()) {
        shown(s);
        return;
    }
    // The sound belongs to the tween's start, so it is heard as the lamp lights and not while the
    // delay still runs.
    auto lamp = lampOf(s, sequence[i]);
    // One tween lights the lamp, holds it and puts it out again.
    tween::to(lamp, kFlashSpeed, {.alpha = 1})
        .delay(delay)
        .repeat(1)
        .yoyo()
        .repeatDelay(kFlashDuration)
        .onStart(this, [this] { _data->audio_sfx_pl7_lighthouse()->play(); })
        .onComplete(this, [this, &s, i] { iluminateLamp(s, i + 1); });
}

// Ends the showing of a sequence and hands the turn to the child. The rules are told in the
// tutorial too, but there the script goes on by itself and nothing is unlocked.
void Game::shown(Stage& s)
{
    s.rules.shown();
    if (s.tutorial) {
        return;
    }
    shared::stopMedia(shared::media::kVoices);
    _data->audio_clanging()->play();
    s.nodeGame->setTouchable(true);
    auto help = s.commonLayout->help();
    // Visibility and alpha are both restored, because an idle prompt hides the button while press
    // fades it out.
    help->setVisible(true);
    helpTouchable(s, true);
    tween::to(help, kHelpFade, {.alpha = 1});
    // Once the child has been prompted the rung is above 0 and the later waiting time applies.
    s.idle->wait(s.idle->rung() == 0 ? kFirstIdle : kLaterIdle);
}

// Starts from dark so that a repeated flash can be seen. With turnOff the light rises, holds and
// falls; without it the node stays lit until something else dims it.
void Game::flash(const base::Ref<Node>& node, double hold, bool turnOff)
{
    node->setAlpha(0);
    auto t = tween::to(node, kFlashSpeed, {.alpha = 1});
    if (turnOff) {
        t.repeat(1).yoyo().repeatDelay(hold);
    }
}

// Turns a touch on one of the row's buttons into press. Just the beginning of a touch counts, so
// holding or lifting the finger presses nothing more, and touches during the tutorial are dropped.
void Game::onTouchEvent(velbric::core::TouchEvent& event)
{
    Stage* s = staged<Stage>();
    if (s == nullptr || !s->nodeGame || s->tutorial || !event.touch().isBegan()) {
        return;
    }
    const auto row = rowOf(*s);
    for (std::size_t i = 0; i < row.size(); ++i) {
        // The node itself is compared and not its colour, since press needs the position in the
        // row.
        if (row[i].get() == event.node()) {
            press(*s, i);
            return;
        }
    }
}

// Checks one press against the rules and shows the outcome. A press that is right but not the last
// just flashes; the last one starts the celebration and the boat; a mistake locks the buttons and
// goes to showError.
void Game::press(Stage& s, std::size_t button)
{
    s.idle->reset();
    shared::stopMedia(shared::media::kVoices);
    const Colour colour = s.rules.colours().buttons.at(button);
    // Asked before the press is handed over, because the press may move the rules on to another
    // place in the sequence.
    const bool last = s.rules.lastOfSequence();
    const Press result = s.rules.press(colour);
    if (result == Press::Ignored) {
        return;
    }
    auto help = s.commonLayout->help();
    // Both outcomes lock the game the same way; showError then tells a lost game from a lost
    // round.
    if (result == Press::Wrong || result == Press::Lost) {
        s.idle->cancel();
        _data->audio_sfx_pl7_colorbutton()->play();
        helpTouchable(s, false);
        tween::to(help, kHelpFade, {.alpha = 0});
        s.nodeGame->setTouchable(false);
        showError(s, result == Press::Lost);
        return;
    }
    // An earlier press's flashes end at once, dark; only what stands now is completed.
    auto lamp = lampOf(s, colour);
    for (const Colour c : kColours) {
        tween::killTweensOf(lampOf(s, c), true);
    }
    for (std::size_t i = 0; i < rowOf(s).size(); ++i) {
        tween::killTweensOf(haloOf(s, i), true);
    }
    // A fade of the help button still under way is finished first, so that the fade-out below does
    // not compete with it.
    tween::killTweensOf(help, true);
    auto halo = haloOf(s, button);
    _data->audio_sfx_pl7_lighthouse()->play();
    flash(halo, kPressHold);
    // The lamp of the last colour stays lit while the boat sails, and boatGone dims it.
    flash(lamp, kPressHold, !last);
    if (result == Press::Completed) {
        // No further press may come in until the next sequence has been shown.
        s.nodeGame->setTouchable(false);
        s.idle->cancel();
        s.idle->setRung(0);
        _data->audio_cvo_pl4_yay()->playDelayed(kYayAfter);
        // Leaving out the previous number keeps the same praise from being said twice in a row.
        _lastCorrect = drawOtherThan(_lastCorrect);
        auto& d = *_data;
        (_lastCorrect == 1   ? d.audio_vo_pl4_nice1()
         : _lastCorrect == 2 ? d.audio_vo_pl4_nice2()
                             : d.audio_vo_pl4_nice3())
            ->play();
        // An idle change still waiting would cut the celebration short.
        s.delays.cancel(s.mippoIdle);
        mippo(s, kCelebrating);
        // Tells boatGone that this boat's exit leads to the next round.
        s.boatAdvances = true;
        showBoat(s);
        helpTouchable(s, false);
        tween::to(help, kHelpFade, {.alpha = 0});
    }
}

// After a lost game the end screen takes over. Otherwise a line is said and upRound follows after
// 4 seconds, just as it does after a right answer, but with no boat.
void Game::showError(Stage& s, bool lost)
{
    shared::stopMedia(shared::media::kVoices);
    s.delays.cancel(s.mippoIdle);
    mippo(s, kFail);
    if (lost) {
        showGameOver(s);
        return;
    }
    // The previous line is left out of the draw, so two mistakes in a row sound different.
    _lastIncorrect = drawOtherThan(_lastIncorrect);
    auto& d = *_data;
    (_lastIncorrect == 1   ? d.audio_vo_pl4_nope1()
     : _lastIncorrect == 2 ? d.audio_vo_pl4_nope2()
                           : d.audio_vo_pl4_nope3())
        ->play();
    s.delays.after(kNextRoundAfterError, [this, &s] { upRound(s); });
}

// Reached after a right answer and after a mistake that does not end the game. When the rules have
// no further round, the celebration follows.
void Game::upRound(Stage& s)
{
    shared::stopMedia(shared::media::kEffects);
    if (s.rules.nextRound()) {
        playRoundIntroduction(s);
    } else {
        showPayOffScreen(s);
    }
}

// Takes the game's layout down once the end screen covers it. A second call finds no layout and
// does nothing.
void Game::dropLayout(Stage& s)
{
    if (!s.nodeGame) {
        return;
    }
    // Its bobbing and flashes go first, so that nothing moves a node that has gone.
    for (int b = 1; b <= 4; ++b) {
        tween::killTweensOf(boat(b, s));
    }
    tween::killTweensOf(s.nodeGame->mini_boat1());
    tween::killTweensOf(s.nodeGame->mini_boat2());
    for (const Colour c : kColours) {
        tween::killTweensOf(lampOf(s, c));
    }
    for (std::size_t i = 0; i < rowOf(s).size(); ++i) {
        tween::killTweensOf(haloOf(s, i));
    }
    // The layout's own fade-in counts as a tween that must not outlive the node.
    tween::killTweensOf(s.nodeGame);
    removeNode(*s.nodeGame, true);
    // The empty reference is what step, mippo, help and the event handlers check before they touch
    // the layout.
    s.nodeGame = nullptr;
}

// Shows the end picture for kGameOverSeconds. The game's layout stays beneath it until the picture
// has faded in, so no gap is seen between the two.
void Game::showGameOver(Stage& s)
{
    // The flag silences the idle prompts and makes help do nothing from here on.
    s.ended = true;
    s.idle->cancel();
    shared::stopMedia(shared::media::kAnimations);
    _data->audio_vo_pl4_comeon()->play();
    s.end = std::make_unique<shared::game::TimedEnd>(
        [this, &s] {
            s.payoff = _data->layout_payoff();
            s.payoff->setAlpha(0);
            s.payoff->addNode(base::make<AnimationNode>(_data->animation_gameover_screen()));
            addNode(s.payoff);
            tween::to(s.payoff, kEndFadeIn, {.alpha = 1}).onComplete(this, [this, &s] {
                // dropLayout kills tweens, so it waits for the delays' next turn and does not run
                // inside a tween's own callback.
                s.delays.after(0, [this, &s] { dropLayout(s); });
            });
            // The fade-out starts 0.4 seconds before the time is up, so it ends together with the
            // screen.
            s.delays.after(kGameOverSeconds - kEndFadeOut, s.payoff.get(),
                           [&s] { tween::to(s.payoff, kEndFadeOut, {.alpha = 0}); });
        },
        kGameOverSeconds);
    _flow->end(*s.end);
}

// Closes a game whose rounds are all played. It has the shape of showGameOver, with a video in
// place of the picture and looping music that Stage::leaving stops.
void Game::showPayOffScreen(Stage& s)
{
    s.ended = true;
    s.idle->cancel();
    // This comes before the celebration music is started, so that the stop cannot take the new
    // music with it.
    shared::stopMedia(shared::media::kAnimations | shared::media::kSounds);
    auto fiesta = _data->audio_music_duplicate_fiesta();
    fiesta->playDelayed(kFiestaAfter, -1);
    fiesta->setVolume(kFiestaVolume);
    s.end = std::make_unique<shared::game::TimedEnd>(
        [this, &s] {
            s.payoff = _data->layout_payoff();
            auto holder = base::make<NodeGroup>();
            s.payoff->addNode(holder);
            addNode(s.payoff);
            shared::showVideo(*holder, *_data->video_celebration_sequence());
            tween::to(s.payoff, kEndFadeIn, {.alpha = 1}).onComplete(this, [this, &s] {
                s.delays.after(0, [this, &s] { dropLayout(s); });
            });
            s.delays.after(kCelebrationSeconds - kEndFadeOut, s.payoff.get(),
                           [&s] { tween::to(s.payoff, kEndFadeOut, {.alpha = 0}); });
        },
        kCelebrationSeconds);
    _flow->end(*s.end);
}

// Repeats the help line and then the sequence. A tap is ignored while a voice is speaking, so the
// help does not talk over another line or restart itself.
void Game::help(Stage& s)
{
    if (voicePlaying() || s.ended || !s.nodeGame) {
        return;
    }
    // Buttons, help and idle countdown all rest from here; shown brings the three back after the
    // last lamp.
    s.nodeGame->setTouchable(false);
    helpTouchable(s, false);
    s.idle->cancel();
    shared::stopMedia(shared::media::kVoices);
    s.ends->play(
        _data->audio_vo_pl5_help1(), this, [this, &s] { iluminateLamp(s, 0, kIntroductionPause); },
        shared::game::LineEnds::Ends::FinishOnly);
}

// The first prompt only speaks, and the end of its line starts the next wait. Later prompts run
// the whole sequence again, so there the next wait comes from shown.
bool Game::idlePrompt(Stage& s, int rung)
{
    shared::stopMedia(shared::media::kVoices);
    if (rung == 0) {
        s.ends->play(
            _data->audio_vo_pl6_makepattern(), this, [&s] { s.idle->wait(kLaterIdle); },
            shared::game::LineEnds::Ends::FinishOnly);
        return true;
    }
    // Later prompts show the sequence again, after the help line.
    s.nodeGame->setTouchable(false);
    // Hidden, the help button cannot start a second showing on top of this one; shown makes it
    // visible again.
    s.commonLayout->help()->setVisible(false);
    s.ends->play(
        _data->audio_vo_pl5_help1(), this, [this, &s] { iluminateLamp(s, 0, kIntroductionPause); },
        shared::game::LineEnds::Ends::FinishOnly);
    return false;
}

// Brings one near boat in with its sound, its animation and its bobbing. The sideways movement is
// not started here: step moves whichever near boat is visible.
void Game::showBoat(Stage& s)
{
    // The draw counts from 0 and the boats from 1, so a draw of 0 gives boat 1.
    const int number = _boats.draw() + 1;
    auto b = boat(number, s);
    auto& d = *_data;
    b->setVisible(true);
    b->setX(static_cast<float>(Sea::nearStart(b->width())));
    auto sound = number == 2 ? d.audio_sfx_sp7_engine() : d.audio_sfx_pl7_waves();
    sound->play(-1);
    sound->setVolume(kBoatSoundVolume);
    base::cast<AnimationNode>(base::Ref<Node>(&b->getNodeAt(0)))->play(-1);
    // Boats 1 and 2 bob up to 10 units from their line, boats 3 and 4 up to 5.
    bob(b, b->y(), number <= 2 ? 10 : 5, 1, 2, true);
    // Mippo celebrates first and turns to waving while the boat is on its way.
    s.delays.after(kWavingAfter, [this, &s] {
        s.delays.cancel(s.mippoIdle);
        mippo(s, kWaving, -1);
    });
}

// Clears up after a near boat that has left the screen and, if the boat stood for a right answer,
// schedules the next round.
void Game::boatGone(Stage& s, int number)
{
    auto b = boat(number, s);
    // The last press left its lamp burning, so the lamps are faded out here.
    for (const Colour c : kColours) {
        tween::to(lampOf(s, c), kFlashSpeed, {.alpha = 0});
    }
    // Without this the bobbing would go on for a hidden boat, and the next showing would add a
    // second one to it.
    tween::killTweensOf(b);
    b->setVisible(false);
    _data->audio_sfx_sp7_engine()->stop();
    if (!s.boatAdvances) {
        return;  // the tutorial's boat sails for show only
    }
    // Taken back at once, so one right answer leads to one new round.
    s.boatAdvances = false;
    s.delays.after(kNextRoundAfterBoat, [this, &s] { upRound(s); });
    // After the last round the celebration follows, so Mippo has no new sequence to look out for.
    if (s.rules.round() < Rules::kRounds) {
        s.delays.cancel(s.mippoIdle);
        mippo(s, kLooking);
    }
}

// Rocks a boat by one tween that starts the opposite one when it ends, until the tween is killed.
// With posY 300, depth 10 and up set, the boat goes to between 290 and 298 and turns by 2 to 5
// degrees; the next swing goes to between 302 and 310 and turns the other way. Measuring from posY
// and not from the present height keeps the boat from drifting.
void Game::bob(const base::Ref<Node>& boat, double posY, double depth, double minSpeed, double maxSpeed, bool up)
{
    const double sign = up ? -1 : 1;
    const double y = posY + sign * MathUtil::randomNumber(2, depth);
    const double rotation = -sign * MathUtil::randomNumber(2, 5);
    // The callback holds the boat weakly, so the chain neither keeps a removed boat alive nor
    // touches one that has gone.
    base::Weak<Node> weak(boat);
    tween::to(boat, MathUtil::randomNumber(minSpeed, maxSpeed), {.y = y, .rotation = rotation})
        .ease(tween::ease::linear)
        .onComplete(this, [this, weak, posY, depth, minSpeed, maxSpeed, up] {
            if (auto b = weak.lock()) {
                bob(b, posY, depth, minSpeed, maxSpeed, !up);
            }
        });
}

// Sets the two far boats going from opposite sides, with chance deciding which one takes which
// side.
void Game::prepareMiniBoats(Stage& s)
{
    auto& game = *s.nodeGame;
    auto left = game.mini_boat1();
    auto right = game.mini_boat2();
    if (MathUtil::random(0, 1) != 0) {
        std::swap(left, right);
    }
    // Half a width past the edge: a boat 80 wide starts at Sea::kWidth + 40, and its partner at
    // -40.
    left->setX(static_cast<float>(Sea::kWidth + left->width() / 2));
    right->setX(-right->width() / 2);
    // The flip turns the picture round, and step passes the same scale to Sea::farStep along with
    // the position.
    right->setScaleX(-right->scaleX());
    auto first = left;
    auto second = right;
    if (MathUtil::random(0, 1) != 0) {
        std::swap(first, second);
    }
    for (const auto& far : {first, second}) {
        far->setVisible(true);
        bob(far, far->y(), 5, 5, 6, true);
    }
}

// Queues the tutorial as one script: Mippo looks out, the lamps show the sequence, the hand
// presses three buttons, a boat passes and the help button is pointed out. Its steps run later, so
// what they capture must last as long as the stage.
void Game::runTutorial(Stage& s)
{
    auto& d = *_data;
    auto& script = *s.tutorialScript;
    helpTouchable(s, false);
    // This has to come before the row is read, because it builds the buttons the hand will point
    // at. The script uses the first two of them.
    prepareGame(s);
    const auto row = rowOf(s);
    auto hand = s.commonLayout->hand();
    auto help = s.commonLayout->help();
    // Makes a function for the script to call when the hand arrives, so nothing is pressed while
    // the script is still being put together.
    auto handPress = [this, &s](std::size_t i, bool off = true) {
        return [this, &s, i, off] { simulatePressButton(s, i, off); };
    };
    script.wait(1)
        .call([this, &s] {
            s.delays.cancel(s.mippoIdle);
            mippo(s, kLooking);
        })
        .audio(d.audio_vo_pl2_tutorial1())
        .audio(d.audio_vo_pl2_tutorial2())
        .wait(1)
        .async()
        .call([this, &s] {
            // The handle is kept so that skipTutorial can cancel a showing that has not begun.
            s.tutorialDisplay = s.delays.after(kTutorialDisplayAfter, [this, &s] { iluminateLamp(s, 0); });
        })
        .audio(d.audio_vo_pl2_tutorial3())
        .wait(2)
        .call([this, &s] { mippo(s, kIdle2); })
        .wait(6)
        .async()
        .audio(d.audio_vo_pl2_tutorial4())
        .wait(1)
        .handPosition(static_cast<int>(row[1]->x() + s.nodeGame->buttons_container()->x()), 1024)
        .handVisible()
        .handTarget(row[1], 1, true)
        .call(handPress(1))
        .wait(1)
        .handTarget(row[0], 0.5, true)
        .call(handPress(0))
        .wait(1)
        .handTarget(row[1], 0.5, true)
        .call(handPress(1, false))
        .wait(1)
        .handInvisible()
        .wait(2)
        .call([this, &s] {
            // With the flag down, boatGone leaves the round alone when this boat has passed.
            s.boatAdvances = false;
            showBoat(s);
        })
        .wait(3)
        .setRotation(hand, kHandTurned)
        .handPosition(static_cast<int>(kHelpFromX), static_cast<int>(kHelpFromY))
        .async()
        .audio(d.audio_vo_pl2_tutorial5())
        .wait(6)
        .setVisible(help)
        .handVisible()
        .handHelp(1, true)
        .wait(2)
        .setInvisible(help)
        .onFinish([this, &s] {
            // After the timeline's own reset, so that nothing cuts the first round's line.
            s.delays.after(0, [this, &s] { endTutorial(s); });
        })
        .onSkip([this, &s] { s.delays.after(0, [this, &s] { skipTutorial(s); }); });
    script.play();
}

// Goes from the finished tutorial to real play.
void Game::endTutorial(Stage& s)
{
    // Cleared before prepareGame, which would otherwise set up the tutorial's sequence once more.
    s.tutorial = false;
    s.commonLayout->setMode(common::CommonLayout::MODE_BACK);
    prepareGame(s);
}

// Stops the tutorial's lights, sounds and near boats, then plays a short script that shows the
// help button. Real play begins when that script ends.
void Game::skipTutorial(Stage& s)
{
    // What the tutorial set going stops; the far boats sail and bob on.
    for (int b = 1; b <= 4; ++b) {
        auto near = boat(b, s);
        tween::killTweensOf(near);
        near->setVisible(false);
    }
    shared::stopMedia(shared::media::kEffects);
    for (const Colour c : kColours) {
        // Killing a lamp's tween also ends the chain of iluminateLamp, which goes on from the
        // tween's completion.
        tween::killTweensOf(lampOf(s, c));
    }
    for (std::size_t i = 0; i < rowOf(s).size(); ++i) {
        tween::killTweensOf(haloOf(s, i));
    }
    s.delays.cancel(s.tutorialDisplay);
    mippo(s, kIdle1);
    s.commonLayout->setMode(common::CommonLayout::MODE_BACK);
    helpTouchable(s, false);
    // The skip button acts only while this flag is set, so the short script below cannot be
    // skipped in turn.
    s.tutorial = false;
    s.boatAdvances = false;
    auto& script = *s.tutorialScript;
    auto help = s.commonLayout->help();
    // The same script object is used again, so its old steps are cleared before new ones are
    // added.
    script.reset();
    script.setRotation(s.commonLayout->hand(), kHandTurned)
        .handPosition(static_cast<int>(kHelpFromX), static_cast<int>(kHelpFromY))
        .setVisible(help)
        .async()
        .audio(_data->audio_vo_nb7_ifyouneedhelp())
        .wait(1)
        .handVisible()
        .handHelp(1, true)
        .wait(2.5)
        .setInvisible(help)
        .onFinish([this, &s] { s.delays.after(0, [this, &s] { prepareGame(s); }); });
    script.play();
}

// Plays the light and sound of a press for the tutorial's hand. The rules are not asked, so the
// demonstration changes no progress.
void Game::simulatePressButton(Stage& s, std::size_t i, bool autoTurnOff)
{
    const auto& sequence = s.rules.colours().sequence;
    auto halo = haloOf(s, i);
    // The lamp is taken from place i + 1 of the sequence, so that place has to exist: pressing
    // button 1 needs at least three colours.
    if (!halo || i + 1 >= sequence.size()) {
        return;
    }
    _data->audio_sfx_pl7_lighthouse()->play();
    flash(halo, kPressHold);
    // With the tutorial's colours the lamp after button i's place is the button's own colour, so
    // the hand plays blue, yellow, blue.
    flash(lampOf(s, sequence[i + 1]), kPressHold, autoTurnOff);
    _data->audio_sfx_pl7_colorbutton()->play();
}

// The stage's clock: it runs the waits first and then moves the boats.
void Game::step(double seconds)
{
    Stage* s = staged<Stage>();
    if (s == nullptr) {
        return;
    }
    // A wait that runs out here may call dropLayout, so the layout is checked after this line and
    // not before it.
    s->delays.advance(seconds);
    if (!s->nodeGame) {
        return;
    }
    // Boats move a fixed distance each frame step: the engine runs 60 of them a second.
    for (int b = 1; b <= 4; ++b) {
        auto near = boat(b, *s);
        // boatGone hides the boat, so a boat that has left is reported once and not again on later
        // steps.
        if (near->visible()) {
            near->setX(near->x() - static_cast<float>(kNearBoatsSpeed));
            if (Sea::nearGone(near->x(), near->width())) {
                boatGone(*s, b);
                if (!s->nodeGame) {
                    return;
                }
            }
        }
    }
    for (const auto& far : {s->nodeGame->mini_boat2(), s->nodeGame->mini_boat1()}) {
        if (far->visible()) {
            far->setX(static_cast<float>(Sea::farStep(far->x(), far->scaleX(), far->width(), kFarBoatsSpeed)));
        }
    }
}

// Picks Mippo's next state when a sequence ends. Looking out is followed by the second idle after
// 1 second, and other states by the first idle after a random wait. Waving is left to run, since
// showBoat loops it until something else takes over.
void Game::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    Stage* s = staged<Stage>();
    if (s == nullptr || !s->nodeGame || event.type() != velbric::assets::SequenceEvent::FINISH ||
        event.state() == nullptr) {
        return;
    }
    const int state = event.state()->index();
    if (state == kLooking) {
        // The pending change is dropped first, or an older wait could cut in on the new one.
        s->delays.cancel(s->mippoIdle);
        s->mippoIdle = s->delays.after(1, [this, s] { mippo(*s, kIdle2); });
    } else if (state != kWaving) {
        mippoIdleLater(*s);
    }
}

// Restarts the sea's animation after a pause of 2 to 5 seconds, so that the waves do not come at
// an even beat.
void Game::onAnimationEvent(const velbric::assets::AnimationEvent& event)
{
    Stage* s = staged<Stage>();
    if (s == nullptr || !s->nodeGame || event.type() != velbric::assets::AnimationEvent::FINISH) {
        return;
    }
    const double wait = MathUtil::randomNumber(2, 5);
    auto water = s->nodeGame->animated_sea_water();
    s->delays.after(wait, water.get(), [water] { water->seekAndPlay(1); });
    // The sound joins in once the child has been prompted. It gets the same wait as the animation,
    // so the two start together.
    if (s->idle->rung() > 0) {
        auto waves = _data->audio_sfx_pl7_waves();
        waves->stop();
        waves->setVolume(kBoatSoundVolume);
        waves->playDelayed(wait);
    }
}

// Sorts the taps by the button's tag. The stage may be null, as it is on the selection screen, so
// skip and help check it; a tag that matches none of the common buttons goes to the flow.
void Game::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const auto& button = *event.button();
    const std::string& tag = button.tag();
    auto& common = commonData();
    Stage* s = staged<Stage>();
    if (tag == common.tag_common_home()) {
        _flow->home();
    } else if (tag == common.tag_common_skip()) {
        // The script must also be playing, so a tap before it starts or after it ends has no
        // effect.
        if (s != nullptr && s->tutorial && s->tutorialScript->playing()) {
            s->tutorialScript->skip();
        }
    } else if (tag == common.tag_common_help()) {
        if (s != nullptr && !s->tutorial) {
            help(*s);
        }
    } else if (tag == common.tag_common_back()) {
        // A back while the loading screen still fades would leave it up over the next load.
        if (!kidora::Kidora::instance()->loading()) {
            _flow->back();
        }
    } else {
        _flow->press(button);
    }
}

}  // namespace units::unit10::game2
