/*
 * Runs a level of the tapping game as a chain of timed steps: startGame builds the nodes,
 * startRound draws the right door, showMippoChooseEmotion shows the feeling to match, and
 * showCharacter brings the friends one door at a time. A tap reaches tapDoor, which schedules the
 * next startRound or, in payoff mode, hands over to givePresent; the level's last present leads to
 * the closing film. Steps queue in _delays, and a tap, a help press or a new round clears that
 * queue through stopTimedSteps, so follow-ups must be scheduled after the clearing. Objects of one
 * level live in Stage.
 */
#include "units/unit4/feelingsgame/Game.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numeric>

#include "base/Log.h"
#include "tween/Juggler.h"
#include "units/shared/game/RunRecord.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit4::feelingsgame {

using shared::game::GameFlow;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::math::MathUtil;

namespace {

// Shorter than kSecondsToTouch, so a door starts to open half a second before it takes taps.
constexpr unsigned kSecondsToOpen = 1;        // from a friend's arrival to its door opening
constexpr double kSecondsToTouch = 1.5;       // to its door taking taps
constexpr double kFirstFriendAfter = 1;       // from Mippo's feeling to the first friend
constexpr double kFirstFriendInTutorial = 5;  // the same in the tutorial
// Must stay above kSecondsToTouch: pressing help cancels the queued steps, and by 2 s the third
// door has already been opened (1 s) and admitted to taps (1.5 s).
constexpr double kHelpAfter = 2;              // from the third friend to the help button
// Must stay below kNextAfterRight and kAgainAfterWrong, because startRound cancels queued steps
// and removes the friends; a later closing would be dropped and the friends would vanish behind
// open doors.
constexpr double kCloseAfterAnswer = 2;
constexpr double kNextAfterRight = 3;
constexpr double kAgainAfterWrong = 5;
constexpr double kFinalAfterPresent = 4;
constexpr double kPresentFlight = 1;
constexpr double kHelpDoorsAgain = 3;
constexpr double kHelpRightDoorShuts = 5;
constexpr float kMippoX = -110;
constexpr float kMippoY = 300;
constexpr double kMusicVolume = 0.3;
constexpr double kFallGap = 1;
constexpr double kFirstFall = 2;
constexpr double kFallWidth = 170;

// Starting x of the falling presents by their number; fallPayOff subtracts 170 per column from it.
// With 3 presents the columns are 100, -70 and -240; with 5 they run from 270 down to -410. The
// cases 2, 3 and 5 are the present counts of levels 1, 2 and 3.
int fallingOffset(std::size_t presents)
{
    return presents == 2 ? 50 : presents == 3 ? 100 : presents == 5 ? 270 : 0;
}

}  // namespace

unsigned Game::numStarts()
{
    return shared::game::RunRecord::of(4, "feelings").counter;
}

// Static because the constructor calls it for the base class, before the members of Game exist.
base::Ref<GameData> Game::readData()
{
    auto data = base::make<GameData>(std::nullopt, false);
    data->load();
    return data;
}

Game::Game() : FlowGame(readData())
{
    auto& d = *_data;
    makeFlow(GameFlow::Setup{.pickLines = {d.audio_vo_level_1(), d.audio_vo_level_2(), d.audio_vo_level_3()},
                             .pickWait = 0,
                             .fadeOut = 0.3,
                             .loadingScreen = true},
             GameFlow::Game{.selector = [this] { return makeSelector(); },
                            .picked = [this](int level) { picked(level); },
                            .play = [this](int /*level*/) { return prepareGame(); }});
}

// The script is null when the level ends before startGame made it. The films belong to Game and
// outlive the stage, so they are cleared here rather than destroyed.
Game::Stage::~Stage()
{
    if (tutorialScript) {
        tutorialScript->dispose();
    }
    movies.clear();
}

void Game::loadSelection()
{
    _data->loadResources(true, true, false, true);
}

GameFlow::Selector Game::makeSelector()
{
    auto music = _data->audio_musica_game();
    music->stop();
    music->setVolume(kMusicVolume);
    music->play(-1);
    // Resetting this lets startGame decide on the tutorial from the run counter alone, even if the
    // previous level was left in the middle of it.
    _tutorial = TUTORIAL_NONE;
    _closeDoorOneByOneDelay = 0;
    _closeDoorsDelay = 0;
    auto selector =
        _flow->selectorOf(commonData(), _data->layout_levelselector(), {"button1", "button2", "button3"}, this);
    _commonLayout = selector.corner;
    return selector;
}

// Turns the level into a range of rounds and closing delays: level 1 plays 1 to 2, level 2 plays 3
// to 5, level 3 plays 1 to 5. Round numbers are also slot numbers, so level 2 fills slot3 to
// slot5. Out-of-range levels are clamped to 1 to 3.
void Game::picked(int level)
{
    stopTimedSteps();
    _level = static_cast<unsigned>(std::clamp(level, 1, 3));
    _round = _level == 2 ? 3 : 1;
    _endRound = _level == 1 ? 2 : 5;
    _closeDoorOneByOneDelay = _level == 2 ? 3 : 0;
    _closeDoorsDelay = _level == 3 ? 3 : 0;
}

// Returns a stage that is still empty; startGame fills it once the films have loaded. Until then
// playing() is false, because it tests for the doors, and taps and help presses are ignored.
std::unique_ptr<shared::game::Level> Game::prepareGame()
{
    auto stage = std::make_unique<Stage>(_movies);
    _movies.load([this] { startGame(); },
                 [this](const std::string& why) {
                     // Nothing of the level can be shown: say so and offer the levels again.
                     std::cerr << "kidora: the feelings game cannot start: " << why << "\n";
                     // Goes through the delay queue so that leaving the level is not done from
                     // inside the loader's own callback.
                     _delays.after(0, [this] { _flow->back(); });
                 });
    setAlpha(0);
    tween::to(this, 0.5, {.alpha = 1}).delay(0.5);
    return stage;
}

// Builds the level once the films are there. Nodes are added from back to front: room, Mippo,
// friends, wall with doors, buttons, presents. The film groups and the present layer are not
// touchable, so they do not take taps meant for the doors.
void Game::startGame()
{
    removeNodes(true);
    _emotions.clear();
    stage<Stage>().doors = std::make_unique<Doors>(*this);
    stage<Stage>().mippo = std::make_unique<Mippo>();
    stage<Stage>().character = std::make_unique<Character>();
    auto room = base::make<velbric::ui::AnimationNode>(_data->animation_img_selection_level());
    room->setTouchable(false);
    addNode(room);  // The room behind the wall, seen through the doorways and under Mippo.
    stage<Stage>().nodeVideoMippo = base::make<NodeGroup>();
    stage<Stage>().nodeVideoMippo->setPosition(kMippoX, kMippoY);
    stage<Stage>().nodeVideoMippo->setTouchable(false);
    addNode(stage<Stage>().nodeVideoMippo);
    stage<Stage>().nodeVideoCharacters = base::make<NodeGroup>();
    stage<Stage>().nodeVideoCharacters->setTouchable(false);
    addNode(stage<Stage>().nodeVideoCharacters);
    stage<Stage>().nodeGame = base::cast<NodeGroup>(base::Ref<Node>(_data->layout_game()));
    addNode(stage<Stage>().nodeGame);
    // Needs nodeGame in place, since Doors looks its nodes up in the game at each call. The doors
    // then stay blocked until showCharacter or showPayoffCharacter admits them one at a time.
    stage<Stage>().doors->showClosedDoors();
    stage<Stage>().doors->setblockDoors(false);
    _commonLayout = commonData().layout_all();
    _commonLayout->setButtonsListener(this);
    addNode(_commonLayout);
    stage<Stage>().payOffNodeSlot = base::make<NodeGroup>();
    stage<Stage>().payOffNodeSlot->setTouchable(false);
    addNode(stage<Stage>().payOffNodeSlot);
    // Starts at -1 because startRound(true) adds one before the first question, which is therefore
    // asked at 0.
    _corrects = -1;
    _numPresents = 0;
    _introAudioPlayed = false;
    _payOffsUsed.clear();
    stage<Stage>().tutorialScript = base::make<common::Script>(this, _commonLayout);
    auto& record = shared::game::RunRecord::of(4, "feelings");
    // The counter is raised only further down, so the values 0, 1 and 2 give the tutorial to the
    // first three starts.
    if (record.counter <= 2 && _tutorial == TUTORIAL_NONE) {
        setTutorial(TUTORIAL_1);
    } else {
        _tutorial = TUTORIAL_NONE;
        _commonLayout->setMode(common::CommonLayout::MODE_BACK_HELP);
        _commonLayout->help()->setVisible(false);
        startRound(true);
    }
    ++record.counter;
    hideSlotsNotUsed();
}

std::optional<std::string> Game::friendAt(unsigned door) const
{
    return staged<Stage>() != nullptr && staged<Stage>()->character ? staged<Stage>()->character->getCharacter(door)
                                                                    : std::nullopt;
}

// Cancels what is queued and halts the tutorial script. _movies was built on the same _delays, so
// anything it has queued there goes too. Callers run this first and schedule their own steps
// afterwards.
void Game::stopTimedSteps()
{
    _delays.cancelAll();
    if (Stage* stage = staged<Stage>(); stage != nullptr && stage->tutorialScript) {
        stage->tutorialScript->stop(false, false);
    }
}

void Game::say(const base::Ref<velbric::assets::Audio>& line)
{
    // A null line is skipped, so callers can pass the result of a lookup straight in.
    if (line) {
        line->play();
    }
}

// The tutorial.

void Game::setTutorial(unsigned mode)
{
    _tutorial = mode;
    stage<Stage>().tutorialScript->reset();
    auto& s = *stage<Stage>().tutorialScript;
    auto& d = *_data;
    switch (mode) {
        case TUTORIAL_1:
            s.layout(common::CommonLayout::MODE_SKIP)
                .call([this] { startTutorial(); })
                .wait(1.5)
                .audio(d.audio_vo_fg_tutorial1())
                .wait(6)
                .handPosition(580, 600)
                .handVisible()
                .async()
                .audio(d.audio_vo_fg_tutorial2())
                .handMove(580, 500, 0.5)
                .wait(2)
                .handMove(350, 500, 0.5)
                .wait(2)
                .handMove(870, 500, 0.5)
                .wait(2)
                .async()
                .audio(d.audio_vo_fg_tutorial3())
                .handInvisible()
                .wait(3)
                .handPosition(580, 600)
                .handVisible()
                .handMove(580, 450, 0.5)
                .handClick()
                .wait(1)
                .onFinish([this] { _delays.after(0, [this] { setTutorial(TUTORIAL_2); }); });
            s.play();
            break;
        case TUTORIAL_2:
            s.layout(common::CommonLayout::MODE_SKIP)
                .handPosition(580, 450)
                .handVisible()
                .call([this] { showCorrectInTutorial(); })
                .wait(0.5)
                .handMove(580, 600, 0.3)
                .wait(3.0)
                .onFinish([this] { _delays.after(0, [this] { hideTutorial(); }); });
            s.play();
            break;
        case TUTORIAL_3:
            _commonLayout->setMode(common::CommonLayout::MODE_SKIP_HELP);
            _commonLayout->help()->setEnabled(false);
            s.layout(common::CommonLayout::MODE_SKIP_HELP)
                .handInverted(true)
                .handVisible()
                .async()
                .audio(d.audio_vo_fg_tutorialskip())
                .handHelp(1, true)
                .wait(2)
                .onFinish([this] { _delays.after(0, [this] { hideTutorial(); }); });
            s.play();
            break;
        default:
            _commonLayout->setMode(common::CommonLayout::MODE_BACK);
            _commonLayout->help()->setEnabled(true);
            stage<Stage>().doors->closeAllDoors();
            // The tutorial leaves _corrects at -1, so this call brings it to 0 just as a start
            // without the tutorial does.
            _delays.after(0.5, [this] { startRound(true); });
            break;
    }
}

// Fixes door 1 as the right one, so that showCorrectInTutorial can play the right answer there
// without a tap. Friends then arrive through showCharacter as in play, but the doors are never
// admitted to taps.
void Game::startTutorial()
{
    stage<Stage>().nodeVideoCharacters->removeNodes(true);
    stage<Stage>().character->init();
    _door = 0;
    _correctDoor = 1;
    showMippoChooseEmotion(true, true);
}

// Plays the films and sound of a right answer as tapDoor does, but leaves the score, the doors and
// the next round alone.
void Game::showCorrectInTutorial()
{
    _movies.playSection("answer_right", movie("mippo"));
    if (auto f = stage<Stage>().character->getCharacter(_correctDoor)) {
        _movies.playSection(MathUtil::random(1, 2) == 1 ? "answer_right1" : "answer_right2", movie(*f));
    }
    say(_data->audio_sfx_right_answer());
}

// Questions and presents.

void Game::startRound(bool isCorrect)
{
    _emotions.clear();
    _numHelpsUsed = 0;
    stage<Stage>().nodeVideoCharacters->removeNodes(true);
    _payoffMode = false;
    _commonLayout->help()->setVisible(false);
    stage<Stage>().character->init();
    tween::juggler().killAll(true);
    shared::stopMedia(shared::media::kAnimations);
    // Has to come before this round's steps are queued, otherwise they would be cancelled with the
    // old ones.
    stopTimedSteps();
    _door = 0;
    // Draws again while the door equals the one last answered correctly, so the right door does
    // not repeat. After a wrong answer _lastCorrectDoor is 3, which is never drawn, so any door
    // will do.
    do {
        _correctDoor = static_cast<unsigned>(MathUtil::random(0, 2));
    } while (_correctDoor == _lastCorrectDoor);
    if (isCorrect) {
        ++_corrects;
    } else {
        say(MathUtil::random(1, 2) == 1 ? _data->audio_vo_fg_onfail1() : _data->audio_vo_fg_onfail2());
    }
    if (_corrects == NUM_PER_ROUND) {
        _payoffMode = true;
        ++_numPresents;
        const unsigned n = _numPresents;
        auto& d = *_data;
        // _numPresents counts the presents offered in this level, not rounds. Level 2 ends with
        // its third present, so it uses the line reinforce3 at the second, while level 3 uses it
        // at the fourth of five.
        say(n == 1   ? d.audio_vo_fg_reinforce1()
            : n == 2 ? (_level == 2 ? d.audio_vo_fg_reinforce3() : d.audio_vo_fg_reinforce2())
            : n == 4 ? d.audio_vo_fg_reinforce3()
                     : d.audio_vo_fg_reinforce2());
        showPayoffCharacter();
    } else {
        showMippoChooseEmotion(isCorrect);
    }
}

// Picks a new feeling only after a right answer or at a start; after a wrong one Mippo keeps his
// feeling and only the friends are drawn anew.
void Game::showMippoChooseEmotion(bool isCorrect, bool isTutorial)
{
    if (isCorrect) {
        stage<Stage>().mippo->chooseEmotion(_round, isTutorial);
    }
    stage<Stage>().nodeVideoMippo->removeNodes(true);
    _movies.playSection(stage<Stage>().mippo->emotion() + "_to_cycle", movie("mippo"),
                        stage<Stage>().nodeVideoMippo.get());
    // _corrects is 0 again after each present and after a wrong first answer, so the flag is what
    // limits the intro to once per level start. When the intro plays, the first friend waits for
    // its end in onAudioEvent instead of a timer.
    if (_corrects == 0 && !_introAudioPlayed && !isTutorial) {
        _introAudioPlayed = true;
        auto& d = *_data;
        auto intro = _level == 1   ? d.audio_vo_fg_lvl1intro()
                     : _level == 2 ? d.audio_vo_fg_intro2()
                                   : d.audio_vo_fg_intro3();
        intro->setListener(this);
        intro->play();
    } else {
        _delays.after(isTutorial ? kFirstFriendInTutorial : kFirstFriendAfter, [this] { showCharacter(); });
    }
}

void Game::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    // Only the intro line listens: its finish brings the first friend, a stop brings nothing.
    if (event.audio() == nullptr || event.type() == velbric::assets::AudioEvent::PLAY) {
        return;
    }
    event.audio()->setListener(nullptr);
    // The line can finish when the level is already gone, hence the check for a running game.
    if (event.type() == velbric::assets::AudioEvent::FINISH && playing()) {
        showCharacter();
    }
}

// Makes a new group at the door's position. The parent node keeps it alive after the local
// reference ends, so the returned reference holds until startRound or startTutorial empties
// nodeVideoCharacters.
NodeGroup& Game::friendGroup(unsigned door) const
{
    auto group = base::make<NodeGroup>();
    group->setPosition(static_cast<float>(Character::getX(door)), static_cast<float>(Character::getY(door)));
    group->setTouchable(false);
    stage<Stage>().nodeVideoCharacters->addNode(group);
    return *group;
}

// Brings the friend for door _door and queues the next call until three have come. Counted from
// the first friend, arrivals are at 0, 1.5 and 3 s, openings at 1, 2.5 and 4 s, and taps are
// admitted at 1.5, 3 and 4.5 s. The third call also queues the spoken prompt, the closing of the
// doors and the help button.
void Game::showCharacter()
{
    // The queued steps capture this copy, because _door has moved on by the time they run.
    const unsigned d = _door;
    const bool inTutorial = _tutorial != TUTORIAL_NONE;
    stage<Stage>().character->chooseCharacter(d, stage<Stage>().mippo->emotion(), d == _correctDoor);
    auto& group = friendGroup(d);
    _delays.after(kSecondsToOpen, [this, d] { stage<Stage>().doors->openDoor(d); });
    if (!inTutorial) {
        _delays.after(kSecondsToTouch, [this, d] { stage<Stage>().doors->setblockDoors(true, static_cast<int>(d)); });
    }
    _movies.playSection(stage<Stage>().character->emotion() + "_to_cycle", movie(stage<Stage>().character->character()),
                        &group);
    ++_door;
    // Pushed in door order, so the index in _emotions is the door number that tapDoor looks up.
    _emotions.push_back(stage<Stage>().character->emotion());
    if (_door < NUM_DOORS) {
        _delays.after(TIMEOUT_OPEN_DOORS, [this] { showCharacter(); });
        return;
    }
    // The script leads on from here; the prompt, the closing and the help belong to real
    // questions.
    if (inTutorial) {
        return;
    }
    _delays.after(FIRST_TIMEOUT_PLAY_FEELING_AUDIO, [this] { playAudioEmotionIdle(); });
    if (_level == 2) {
        _delays.after(_closeDoorOneByOneDelay, [this] { closeDoorOneByOne(0); });
    } else if (_level == 3) {
        _delays.after(_closeDoorsDelay, [this] { stage<Stage>().doors->closeAllDoors(); });
    }
    _delays.after(kHelpAfter, [this] { showHelp(); });
}

// Same rhythm as showCharacter, but without a right door: whichever friend is tapped gives the
// present, so no prompt, help or closing is queued.
void Game::showPayoffCharacter()
{
    const unsigned d = _door;
    stage<Stage>().character->choosePayoffCharacter(d);
    auto& group = friendGroup(d);
    _delays.after(kSecondsToOpen, [this, d] { stage<Stage>().doors->openDoor(d); });
    if (_tutorial == TUTORIAL_NONE) {
        _delays.after(kSecondsToTouch, [this, d] { stage<Stage>().doors->setblockDoors(true, static_cast<int>(d)); });
    }
    _movies.playSection("payoff_with_present", movie(stage<Stage>().character->character()), &group, -1);
    ++_door;
    if (_door < NUM_DOORS) {
        _delays.after(TIMEOUT_OPEN_DOORS, [this] { showPayoffCharacter(); });
    }
}

void Game::showHelp()
{
    _commonLayout->help()->setVisible(true);
    _commonLayout->help()->setEnabled(true);
}

// Queues itself again, so the prompt comes 6, 16, 26 s and so on after the third friend.
// stopTimedSteps ends the chain, and after a help press it stays silent until the next question.
void Game::playAudioEmotionIdle()
{
    say(Character::getEmotionAudioIdle(stage<Stage>().mippo->emotion(), *_data, _level));
    _delays.after(OTHER_TIMEOUT_PLAY_FEELING_AUDIO, [this] { playAudioEmotionIdle(); });
}

// Only used in level 2, where the delay is 3: door 0 shuts 3 s after the third friend, door 1 at 5
// s and door 2 at 7 s. The delay must be at least 1, since the subtraction is unsigned.
void Game::closeDoorOneByOne(unsigned i)
{
    stage<Stage>().doors->closeDoor(i);
    if (i < 2) {
        _delays.after(_closeDoorOneByOneDelay - 1, [this, i] { closeDoorOneByOne(i + 1); });
    }
}

void Game::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (!touch.isBegan() || touch.node() == nullptr || !playing()) {
        return;
    }
    const std::string& tag = touch.node()->tag();
    // Doors tags the touch areas with their door number, so only the tags "0", "1" and "2" count
    // as a door.
    if (tag.size() != 1 || tag[0] < '0' || tag[0] > '2') {
        return;
    }
    tapDoor(static_cast<unsigned>(tag[0] - '0'));
}

// Scores a tap. The old steps are cancelled and all doors blocked first, so no second tap, further
// friend or prompt can interfere while the answer plays. The films and doors then react at once,
// the doors shut after 2 s, and the next question comes 3 s after a right answer or 5 s after a
// wrong one.
void Game::tapDoor(unsigned tapped)
{
    shared::stopMedia(shared::media::kVoices);
    stopTimedSteps();
    stage<Stage>().doors->setblockDoors(false);
    _commonLayout->help()->setVisible(false);
    if (_payoffMode) {
        givePresent(tapped);
        return;
    }
    if (tapped < _emotions.size()) {
        say(Character::getEmotionAudioMippo(_emotions[tapped], *_data));
    }
    if (tapped == _correctDoor) {
        _movies.playSection("answer_right", movie("mippo"));
        if (auto f = stage<Stage>().character->getCharacter(_correctDoor)) {
            _movies.playSection(MathUtil::random(1, 2) == 1 ? "answer_right1" : "answer_right2", movie(*f));
        }
        _delays.after(kNextAfterRight, [this] { startRound(true); });
        for (unsigned i = 0; i < NUM_DOORS; ++i) {
            if (i != _correctDoor) {
                stage<Stage>().doors->closeDoor(i);
            }
        }
        // In levels 2 and 3 the door may have shut already, so it is shown open at once to reveal
        // the matching friend.
        stage<Stage>().doors->showOpenedDoor(_correctDoor);
        _lastCorrectDoor = _correctDoor;
        _delays.after(kCloseAfterAnswer, [this] { stage<Stage>().doors->closeAllDoors(); });
        say(_data->audio_sfx_right_answer());
    } else {
        // A value outside 0 to 2, so that startRound may choose the same door again.
        _lastCorrectDoor = NUM_DOORS;
        _movies.playSection("answer_wrong", movie("mippo"));
        for (unsigned i = 0; i < NUM_DOORS; ++i) {
            // Doors take taps before all the friends have come, so a door may still be without
            // one.
            if (auto f = stage<Stage>().character->getCharacter(i)) {
                _movies.playSection("answer_wrong", movie(*f));
            }
        }
        stage<Stage>().doors->openDoor(tapped);
        _delays.after(kCloseAfterAnswer, [this] { stage<Stage>().doors->closeAllDoors(); });
        _delays.after(kAgainAfterWrong, [this] { startRound(false); });
        say(_data->audio_sfx_wrong_answer());
    }
}

// Copies the friend's present, flies it from the door into the slot of the current round and moves
// on to the next round. If that was the last round, the closing film is requested instead of a new
// question.
void Game::givePresent(unsigned tapped)
{
    const auto f = stage<Stage>().character->getCharacter(tapped);
    if (!f) {
        return;
    }
    auto source = getNodeByTag("payoff_" + *f);
    auto present = source->duplicate();
    const auto offset = Character::getPayoffPosition(*f).value_or(std::pair<double, double>{0, 0});
    const double startX = std::floor(Character::getX(tapped) + offset.first);
    const double startY = std::floor(Character::getY(tapped) + offset.second);
    present->setPosition(static_cast<float>(startX), static_cast<float>(startY));
    present->setVisible(true);
    stage<Stage>().payOffNodeSlot->addNode(present);
    // Kept as a copy because _round is raised below, a second before the flight ends and the slot
    // is uncovered.
    const unsigned slot = _round;
    auto slotNode = stage<Stage>().nodeGame->getNodeByTag("slot" + std::to_string(slot));
    const auto bounds = present->getBounds(present.get());
    // Centres the present in a slot 100 wide and high: a present 60 wide lands 20 to the right of
    // the slot's x.
    const double targetX = std::floor(slotNode->x() + (100 - bounds.width) / 2);
    const double targetY = std::floor(slotNode->y() + (100 - bounds.height) / 2);
    const double midX = (startX + targetX) / 2;
    const double midY = (startY + targetY) / 2;
    tween::to(present, kPresentFlight)
        .path({.points = {{midX + 100, midY}, {targetX, targetY}}})
        .onComplete(this, [this, slot] { hideInterrogationSlot(slot); });
    _payOffsUsed.push_back(*f);
    _movies.playSection("payoff_without_present", movie(*f), nullptr, -1);
    ++_round;
    // Puts the count back to its starting value, so the next startRound(true) asks question 0 of
    // the new round.
    _corrects = -1;
    _delays.after(kCloseAfterAnswer, [this] { stage<Stage>().doors->closeAllDoors(); });
    if (_round > _endRound) {
        _flow->end(_payoff, kFinalAfterPresent);
    } else {
        _delays.after(kNextAfterRight, [this] { startRound(true); });
    }
    _movies.playSection("answer_right", movie("mippo"));
    say(_data->audio_sfx_right_answer());
}

// Runs when a flight completes, by which time the level may have ended, hence the check. The slot
// needs at least two children: the first is hidden and the second shown in its place.
void Game::hideInterrogationSlot(unsigned i)
{
    if (staged<Stage>() == nullptr || !staged<Stage>()->nodeGame) {
        return;
    }
    auto slot = base::cast<NodeGroup>(stage<Stage>().nodeGame->getNodeByTag("slot" + std::to_string(i)));
    slot->getNodeAt(0).setAlpha(0);
    slot->getNodeAt(1).setAlpha(1);
}

// Shows only the slots from _round to _endRound, so it must run before a present raises _round.
void Game::hideSlotsNotUsed()
{
    int visible = 0;
    for (unsigned i = 1; i <= TOTAL_ROUNDS; ++i) {
        auto slot = stage<Stage>().nodeGame->getNodeByTag("slot" + std::to_string(i));
        slot->setVisible(i >= _round && i <= _endRound);
        visible += slot->visible() ? 1 : 0;
    }
    // Two slots (level 1) move 155 to the right, three (level 2) 100 to the left, and the five of
    // level 3 stay. The shift adds to the current x, so it may be applied only once per layout;
    // givePresent reads the shifted positions as targets.
    const float shift = visible == 2 ? 155.0F : visible == 3 ? -100.0F : 0.0F;
    for (unsigned i = 1; i <= TOTAL_ROUNDS; ++i) {
        auto slot = stage<Stage>().nodeGame->getNodeByTag("slot" + std::to_string(i));
        slot->setX(slot->x() + shift);
    }
}

// The final payoff.

void Game::showFinalPayOffCharacters()
{
    stage<Stage>().nodeFinalPayOffCharacters = base::make<NodeGroup>();
    stage<Stage>().payoffFilm = base::make<shared::Film>();
    stage<Stage>().nodeFinalPayOffCharacters->addNode(stage<Stage>().payoffFilm);
    stage<Stage>().payoffFilm->play(*_data->video_levels_payoff_characters());
    auto back = commonData().layout_back();
    base::cast<velbric::ui::Button>(back->back())->setActionListener(this);
    stage<Stage>().nodeFinalPayOffCharacters->addNode(back);
    stage<Stage>().nodeFinalPayOffCharacters->setAlpha(0);
    tween::to(stage<Stage>().nodeFinalPayOffCharacters, 1, {.alpha = 1});
    addNode(stage<Stage>().nodeFinalPayOffCharacters);
    // A shuffled list of 0 to n-1 gives each present a column of its own, so no two fall in the
    // same place.
    _randomPosXFalling.resize(_payOffsUsed.size());
    std::iota(_randomPosXFalling.begin(), _randomPosXFalling.end(), 0);
    _randomPosXFalling = MathUtil::randomizeArray(_randomPosXFalling);
    _delays.after(kFirstFall, [this] { fallPayOff(0); });
}

// Drops one present and queues the next a second later. Five presents start at 2, 3, 4, 5 and 6 s,
// within the 8 s of the end screen. The chain ends after the last present or when the level is
// gone.
void Game::fallPayOff(std::size_t i)
{
    if (i >= _payOffsUsed.size() || staged<Stage>() == nullptr || !staged<Stage>()->nodeFinalPayOffCharacters) {
        return;
    }
    // The layout is made once, for the first present, and stays hidden as a store of originals.
    // The copies go into the payoff group, so hiding the layout does not hide them.
    if (i == 0) {
        stage<Stage>().fallingLayout = base::cast<NodeGroup>(base::Ref<Node>(_data->layout_fallingpayoff()));
        stage<Stage>().fallingLayout->setVisible(false);
        stage<Stage>().fallingLayout->setTouchable(false);
        addNode(stage<Stage>().fallingLayout);
    }
    auto source = stage<Stage>().fallingLayout->getNodeByTag("payoff_falling_" + _payOffsUsed[i]);
    auto drop = base::cast<velbric::ui::AnimationNode>(source->duplicate());
    drop->setX(static_cast<float>(fallingOffset(_payOffsUsed.size()) - kFallWidth * _randomPosXFalling[i]));
    drop->setTouchable(false);
    drop->seekAndPlay(0);
    stage<Stage>().nodeFinalPayOffCharacters->addNode(drop);
    _delays.after(kFallGap, [this, i] { fallPayOff(i + 1); });
}

// Buttons and leaving.

void Game::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const std::string& tag = event.button()->tag();
    if (tag == "common_back") {
        _flow->back();
    } else if (tag == "common_home") {
        _flow->home();
    } else if (tag == "common_skip" && _tutorial != TUTORIAL_NONE) {
        shared::stopMedia(shared::media::kVoices | shared::media::kAnimations);
        stopTimedSteps();
        setTutorial(TUTORIAL_3);
        event.button()->setEnabled(false);
    } else if (tag == "common_help" && playing() && !_payoffMode) {
        shared::stopMedia(shared::media::kVoices);
        // Also cancels closings still pending in levels 2 and 3, so the help steps below queue
        // their own. A second press within 3 s likewise replaces the closing queued by the first.
        stopTimedSteps();
        ++_numHelpsUsed;
        auto& d = *_data;
        // Level 1 never shuts its doors while the child is choosing, so a spoken hint is enough
        // there.
        if (_level == 1) {
            say(MathUtil::random(1, 2) == 1 ? d.audio_vo_fg_onfail1() : d.audio_vo_fg_onfail2());
        } else if (_numHelpsUsed <= 2) {
            say(_numHelpsUsed == 1 ? d.audio_vo_fg_help1() : d.audio_vo_fg_help2());
            stage<Stage>().doors->openAllDoors();
            _delays.after(kHelpDoorsAgain, [this] { stage<Stage>().doors->closeAllDoors(); });
        } else {
            say(d.audio_vo_fg_help3());
            for (unsigned i = 0; i < NUM_DOORS; ++i) {
                stage<Stage>().doors->closeDoor(i);
            }
            _delays.after(kHelpDoorsAgain, [this] { stage<Stage>().doors->openDoor(_correctDoor); });
            _delays.after(kHelpDoorsAgain, [this] { stage<Stage>().doors->closeAllDoors(); });
            _delays.after(kHelpRightDoorShuts, [this] { stage<Stage>().doors->closeDoor(_correctDoor); });
        }
    } else {
        _flow->press(*event.button());
    }
}

}  // namespace units::unit4::feelingsgame
