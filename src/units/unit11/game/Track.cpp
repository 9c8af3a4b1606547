/*
 * Runs a level as a loop over two floor parts that take turns. step() shifts both; when the right
 * edge of the leading part comes near, the buttons open for the group on the part behind it, and
 * when that edge passes the floor's origin, judge() settles the answer and refills the part with
 * the next group at the far end. `_status` carries the answer from onTouch() to judge(), and
 * `_round` picks the group and ends the level once it passes 8. Mippo's animation is a chain:
 * setMippo() starts a state and stateFinished() chooses the next. prepare() comes before
 * createFloor(), which uses the round and tile count it loads.
 */
#include "units/unit11/game/Track.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/unit11/game/Game.h"
#include "units/unit11/game/RoundsData.h"
#include "units/unit11/game/Streak.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit11::game {

using velbric::assets::Audio;
using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

// By the number of stacks of the group just passed (1 to 3): where a walk past it ends (the
// part's x below its width less this), and the seconds of each way of a jump over it.
constexpr std::array<double, 4> kReturnMippoPosition{550, 550, 650, 800};
// Index 0 is a filler, as prevStacks() gives 1 to 3. A jump goes up and down, so one stack takes
// 0.8 s in all and three take 1.2 s.
constexpr std::array<double, 4> kJumpDuration{0.4, 0.4, 0.5, 0.6};
// The judgement comes when the same edge reaches 0, so the buttons are open for at most 420 units:
// 168 steps at speed 2.5, 140 at speed 3.
constexpr double kOpenAt = 420;           // a part's right edge this far right of the floor's origin opens the buttons
constexpr double kAreaX = 240;            // the first stack of a group, from its part's origin
constexpr double kStackStep = 120;        // between stacks
constexpr double kFirstPlacement = 112;   // overlap of the second part on the first, at the start
constexpr double kRefillPlacement = 115;  // overlap of a refilled part on the other
constexpr int kAreaTiles = 3;             // highlighted tiles under a group
constexpr double kWalkTween = 0.3;
constexpr double kContinueAfter = 1;
constexpr double kSoundsAfterJump = 0.3;
constexpr double kWheeVolume = 0.5;
constexpr double kChimeVolume = 0.3;
constexpr double kPulse = 0.2;
constexpr double kFloorFade = 0.3;
constexpr double kButtonsFadeAfter = 2;
constexpr int kEasyAtErrors = 3;
constexpr int kEasyAtAbsences = 2;
constexpr int kEasyOffAfterRight = 2;
constexpr double kTreeSlow1 = 8;
constexpr double kTreeSlow2 = 10;

// The x of the big buttons 1 to 5; the ten small ones run from -210 in steps of 90, up to 600.
constexpr std::array kBigX{-280.0, -110.0, 60.0, 230.0, 400.0};
constexpr double kSmallFirstX = -210;
constexpr double kSmallStep = 90;

using M = GameData;

}  // namespace

Track::Track(Game& game, gamedata_layouts::layout_S_game& screen, Streak& streak)
    : _game(game), _data(game.data()), _screen(screen), _streak(streak)
{
}

// Clamped so that it can index the two tables above even when the group is empty.
std::size_t Track::prevStacks() const
{
    return std::clamp<std::size_t>(_dataPrevRound.size(), 1, 3);
}

void Track::setMippo(std::int32_t state, std::int32_t loops)
{
    _screen.mippo_container()->mippo()->setState(state, loops);
}

void Track::prepare()
{
    _absenceOfInputs = 0;
    _errors = 0;
    _status = Status::None;
    _correctsToRemoveEasyMode = 0;
    _pieceFirst = true;
    _gameStarted = false;
    _easyMode = false;
    _payoffTimer = false;
    const auto& p = _game.properties();
    _round = static_cast<unsigned>(p.round());
    _maxErrors = p.max_errors(_game.level());
    _scrollingSpeed = p.scrolling_speed(_game.level());
    _tiles = p.tilesSeparationBetweenBoxes();
    _screen.setTouchable(false);
    tween::to(_screen.whitearea(), 0.5, {.alpha = 0});
    auto& mippo = *_screen.mippo_container()->mippo();
    // The listener is set before the start state, whose end is what sets `_gameStarted` and lets
    // the floor move.
    mippo.setSequenceListener(&_game);
    setMippo(M::SEQUENCE_MIPPO_STATE_START);
}

// The floor.

void Track::createFloor()
{
    auto& floor = *_screen.floorcontainer();
    _part1 = base::make<NodeGroup>();
    _part2 = base::make<NodeGroup>();
    floor.addNode(_part1);
    floor.addNode(_part2);
    floor.setX(-230);
    // The first part is a bare run-up. Its leaving is what triggers the judgement of the group on
    // the second part.
    fillFloorPart(*_part1, nullptr, false);
    fillFloorPart(*_part2, _part1.get(), true);
}

// Rebuilds a part for the current `_round` and, given `previous`, places it behind that part. It
// also replaces `_dataRound`, against which answers are checked, so a refill has to wait until the
// old group is judged.
void Track::fillFloorPart(NodeGroup& part, NodeGroup* previous, bool showArea)
{
    part.removeNodes(true);
    const unsigned level = _game.level();
    if (_game.tutorial() == Game::TUTORIAL_1) {
        _dataRound = {1};
    } else if (_game.tutorial() == Game::TUTORIAL_2) {
        _dataRound = {2};
        if (&part == _part2.get()) {
            showArea = false;
        }
    } else {
        _dataRound = RoundsData::fillData(level, _round);
    }
    // In round 1 there is no earlier entry, so the first group stands in for it.
    _dataPrevRound = RoundsData::fillData(level, std::max(1U, _round - 1));
    const bool area = showArea && _round <= RoundsData::kRounds;
    // The bound is inclusive: a count of 10 lays 11 tiles, the last at x 1400.
    for (int i = 0; i <= _tiles; ++i) {
        const auto& tile = area && i < kAreaTiles ? _screen.floor_highlighted() : _screen.floor();
        auto copy = tile->duplicate();
        copy->setVisible(true);
        copy->setX(static_cast<float>(kTileStep * i));
        part.addNode(copy);
    }
    if (area) {
        auto group = base::make<NodeGroup>();
        for (std::size_t j = 0; j < _dataRound.size(); ++j) {
            auto stack = base::cast<gamedata_layouts::layout_S_game_S_crates>(_screen.crates()->duplicate());
            stack->setVisible(true);
            stack->setX(static_cast<float>(kAreaX + kStackStep * static_cast<double>(j)));
            const int height = _dataRound[j];
            for (int k = 0; k < stack->nodeCount(); ++k) {
                // With 5 crates in the stack and a height of 2, for example, indexes 0 to 2 are
                // skipped and 3 and 4 are shown.
                if (k < stack->nodeCount() - height) {
                    continue;  // A stack of h crates shows its last h: crate1 to crate<h>.
                }
                auto& crate = dynamic_cast<NodeGroup&>(stack->getNodeAt(k));
                crate.setVisible(true);
                // Levels 1 and 2 show the crate's second picture instead of its first; level 3
                // leaves the crate as the layout has it.
                if (level != 3) {
                    crate.getNodeAt(0).setAlpha(0);
                    crate.getNodeAt(1).setAlpha(1);
                }
            }
            group->addNode(stack);
        }
        part.addNode(group);
    }
    // Past the last round the part gets the flag instead of a group, just above its first tile.
    if (_round > RoundsData::kRounds) {
        auto flag = base::cast<velbric::ui::AnimationNode>(_screen.ciclo_banderin_meta()->duplicate());
        flag->setVisible(true);
        flag->play(-1);
        part.addNodeAt(flag, std::min(1, part.nodeCount()));
    }
    // A part's width changes only when it is filled: kept for the frame steps.
    (&part == _part1.get() ? _width1 : _width2) = part.width();
    if (previous != nullptr) {
        auto& floor = *_screen.floorcontainer();
        // Index 1 occurs at the start, when the second part has just been added. Later the part to
        // refill is at index 0, because each fill moves `previous` there, so the index has to be
        // read before that move.
        const double overlap = floor.getNodeIndex(part) == 1 ? kFirstPlacement : kRefillPlacement;
        part.setX(static_cast<float>(previous->x() + widthOf(*previous) - overlap));
        floor.setNodeIndex(*previous, 0);
    }
}

void Track::createButtons()
{
    auto& container = buttons();
    container.removeNodes(true);
    // Five buttons are enough for level 1, whose sums stop at 5; the other levels reach 3 + 3 + 4
    // = 10.
    const bool big = _game.level() == 1 || _game.tutorial() != Game::TUTORIAL_NONE;
    const int count = big ? static_cast<int>(kBigX.size()) : 10;
    for (int n = 1; n <= count; ++n) {
        base::Ref<NodeGroup> copy = big ? base::cast<NodeGroup>(_screen.numbersbigbutton()->duplicate())
                                        : base::cast<NodeGroup>(_screen.numbersmallbutton()->duplicate());
        const double x = big ? kBigX.at(static_cast<std::size_t>(n - 1)) : kSmallFirstX + kSmallStep * (n - 1);
        copy->setX(static_cast<float>(x));
        // The children are used by index throughout: 0 the glow, 1 the button, 2 the mark of a
        // chosen number, 3 the label. Button n sits at index n - 1 of the container, which
        // demonstrate() and showEasyMode() rely on.
        auto& button = copy->getNodeAt(1);
        // onTouch() reads the number back from this tag.
        button.setTag(std::to_string(n));
        button.setTouchListener(&_game);
        dynamic_cast<velbric::ui::Label&>(copy->getNodeAt(3)).setText(std::to_string(n));
        copy->setVisible(true);
        container.addNode(copy);
    }
}

// The frame step.

void Track::step(double elapsed)
{
    if (_paused) {
        return;
    }
    _streak.step(elapsed);
    if (!_gameStarted) {
        return;
    }
    auto& tree1 = *_screen.tree01();
    auto& tree2 = *_screen.tree02();
    // The trees lag behind the floor for depth: at speed 2.5 they move 0.3125 and 0.25 a step.
    tree1.setX(static_cast<float>(tree1.x() - _scrollingSpeed / kTreeSlow1));
    tree2.setX(static_cast<float>(tree2.x() - _scrollingSpeed / kTreeSlow2));
    // Hold both parts: a judgement refills one and may end the level.
    const base::Ref<NodeGroup> part1 = _part1;
    const base::Ref<NodeGroup> part2 = _part2;
    stepPart(*part1, true);
    // Judging the first part can end the game, and then the second must not be moved or judged.
    if (!_gameStarted) {
        return;
    }
    stepPart(*part2, false);
    // `_payoffTimer` lets this run once, though the round stays above 8 in the steps that follow.
    if (_gameStarted && _round > RoundsData::kRounds && !_payoffTimer) {
        endRounds();
    }
}

void Track::stepPart(NodeGroup& part, bool first)
{
    part.setX(static_cast<float>(part.x() - _scrollingSpeed));
    const double x = part.x();
    const double width = widthOf(part);
    auto& box = *_screen.mippo_container();
    // Ends the walk past a group. The exact comparison holds once the tween down has landed on
    // kWalkDepth, and fails again as soon as the tween back has moved Mippo, which keeps that
    // tween from being started over at each step.
    if (x > 0 && x < width - kReturnMippoPosition.at(prevStacks()) && box.y() == kWalkDepth) {
        tween::to(&box, kWalkTween, {.y = 0}).onComplete(&box, [this] {
            setMippo(M::SEQUENCE_MIPPO_STATE_WALK_TO_RUN);
        });
    }
    // `_pieceFirst` flips at each judgement, so the buttons open for the part that is next to
    // leave.
    const bool turn = first == _pieceFirst;
    // An answer already given keeps `_status` off None, so the buttons that onTouch() closed do
    // not open again before the judgement.
    if (x < kOpenAt - width && _round <= RoundsData::kRounds && !_screen.touchable() && _status == Status::None &&
        _game.tutorial() == Game::TUTORIAL_NONE && turn) {
        _screen.setTouchable(true);
        if (_easyMode) {
            showEasyMode();
        }
    } else if (x < -width && _round <= RoundsData::kRounds) {
        judge(part, first);
    }
}

// Answers and judgements.

void Track::onTouch(velbric::core::TouchEvent& event)
{
    Node* node = event.node();
    if (node == nullptr || !event.touch().isBegan() || !_screen.touchable() || _status != Status::None) {
        return;
    }
    _absenceOfInputs = 0;
    const int sum = RoundsData::sum(_dataRound);
    const std::string& tag = node->tag();
    // Stays -1 when the tag is no number, which then counts as a wrong answer.
    int numeral = -1;
    std::from_chars(tag.data(), tag.data() + tag.size(), numeral);
    auto lineOf = [this](bool right, int n) -> base::Ref<Audio> {
        static constexpr std::array kRight{
            M::AUDIO_MVO_IJ4_GOODJOB2, M::AUDIO_MVO_IJ4_GOODJOB2, M::AUDIO_MVO_IJ4_GOODJOB3, M::AUDIO_MVO_IJ4_GOODJOB4,
            M::AUDIO_MVO_IJ4_GOODJOB5, M::AUDIO_MVO_IJ4_GOODJOB6, M::AUDIO_MVO_IJ4_GOODJOB7, M::AUDIO_MVO_IJ4_GOODJOB8,
            M::AUDIO_MVO_IJ4_GOODJOB9, M::AUDIO_MVO_IJ4_GOODJOB10};
        static constexpr std::array kWrong{M::AUDIO_VO_IJ4_BADJOB2, M::AUDIO_VO_IJ4_BADJOB2, M::AUDIO_VO_IJ4_BADJOB3,
                                           M::AUDIO_VO_IJ4_BADJOB4, M::AUDIO_VO_IJ4_BADJOB5, M::AUDIO_VO_IJ4_BADJOB6,
                                           M::AUDIO_VO_IJ4_BADJOB7, M::AUDIO_VO_IJ4_BADJOB8, M::AUDIO_VO_IJ4_BADJOB9,
                                           M::AUDIO_VO_IJ4_BADJOB10};
        // There are lines for 1 to 10, and 1 shares the line of 2. Outside that range nothing is
        // spoken.
        if (n < 1 || n > static_cast<int>(kRight.size())) {
            return nullptr;
        }
        const auto index = static_cast<std::size_t>(n - 1);
        return base::cast<Audio>(_data.getAudio(right ? kRight.at(index) : kWrong.at(index)));
    };
    // The line is held back until judge(), when the group is reached. After a wrong touch it is
    // the line of the right sum, not of the number touched.
    if (numeral == sum) {
        _status = Status::Right;
        _pendingLine = lineOf(true, numeral);
    } else {
        _status = Status::Wrong;
        _pendingLine = lineOf(false, sum);
    }
    // This has to come before the mark is shown, as it hides the marks of all the buttons.
    disableButtons();
    if (auto* group = node->parent(); group != nullptr && group->nodeCount() > 2) {
        group->getNodeAt(2).setVisible(true);
    }
}

// Records a right answer whatever the number, so judge() makes Mippo jump; the range check
// concerns just the mark.
void Track::demonstrate(int numeral)
{
    _status = Status::Right;
    auto& container = buttons();
    if (numeral >= 1 && numeral <= container.nodeCount()) {
        dynamic_cast<NodeGroup&>(container.getNodeAt(numeral - 1)).getNodeAt(2).setVisible(true);
    }
}

void Track::judge(NodeGroup& part, bool first)
{
    _pieceFirst = !_pieceFirst;
    // Counts groups left unanswered in a row, as a touch sets it back to 0. The equality makes
    // easy mode start at the second one and not again at the third.
    if (_status == Status::None && ++_absenceOfInputs == kEasyAtAbsences) {
        activeEasyMode();
    }
    if (_pendingLine) {
        _pendingLine->play();
        _pendingLine = nullptr;
    }
    // No answer at all is treated like a wrong one.
    if (_status == Status::Right) {
        correct();
    } else {
        incorrect();
    }
    if (!_part1 || !_part2) {
        return;
    }
    if (first) {
        fillFloorPart(part, _part2.get(), true);
    } else {
        // From round 1 on, the second part leaves at the even rounds. After a miss in round 8 the
        // counter is still 8 here, since continueWalking() raises it later, and the strict
        // comparison keeps another group from appearing.
        fillFloorPart(part, _part1.get(), _round < RoundsData::kRounds);
    }
}

void Track::correct()
{
    // Counts right answers since easy mode last began; a wrong one in between does not reset the
    // count.
    if (++_correctsToRemoveEasyMode == kEasyOffAfterRight) {
        _easyMode = false;
    }
    if (_game.tutorial() == Game::TUTORIAL_NONE) {
        // Grows first, so that the first right answer reads a streak of 1 and gets the first
        // chime.
        _streak.grow();
        const int streak = _streak.intensity();
        const auto chime = streak == 1   ? _data.audio_sfx_ij9_correct1()
                           : streak == 2 ? _data.audio_sfx_ij9_correct2()
                                         : _data.audio_sfx_ij9_correct3();
        _game.delays().after(0.3, &_screen, [chime] {
            chime->setVolume(kChimeVolume);
            chime->play();
        });
    }
    ++_jumps;
    // Just the take-off: the jump itself begins in stateFinished(), when this state has ended.
    setMippo(M::SEQUENCE_MIPPO_STATE_RUN_TO_JUMP1);
    upRound();
}

void Track::upRound()
{
    ++_round;
    _status = Status::None;
    disableButtons();
}

void Track::incorrect()
{
    _streak.remove();
    ++_errors;
    _data.audio_sfx_ij9_nope()->play();
    // Game over leaves before the pause and the walk are set up, so the round does not advance
    // either.
    if (_errors == _maxErrors) {
        _game.showGameOver();
        return;
    }
    if (_errors == kEasyAtErrors) {
        activeEasyMode();
    }
    disableButtons();
    // Stops the floor while Mippo waits. The round and `_status` keep their values for that
    // second, until continueWalking() calls upRound().
    _paused = true;
    setMippo(M::SEQUENCE_MIPPO_STATE_WAITING);
    _game.delays().after(kContinueAfter, &_screen, [this] { continueWalking(); });
}

void Track::continueWalking()
{
    _data.audio_sfx_ij9_mipposhuffle()->play(2);
    _paused = false;
    setMippo(M::SEQUENCE_MIPPO_STATE_RUN_TO_WALK);
    tween::to(_screen.mippo_container(), kWalkTween, {.y = kWalkDepth});
    upRound();
}

void Track::disableButtons()
{
    _screen.setTouchable(false);
    auto& container = buttons();
    for (int i = 0; i < container.nodeCount(); ++i) {
        auto& group = dynamic_cast<NodeGroup&>(container.getNodeAt(i));
        group.getNodeAt(2).setVisible(false);
        auto& glow = group.getNodeAt(0);
        auto& button = group.getNodeAt(1);
        // The easy mode pulses repeat without end and would overwrite the resting alphas set
        // below, so they are ended first.
        tween::killTweensOf(&glow);
        tween::killTweensOf(&button);
        glow.setAlpha(0);
        button.setAlpha(1);
    }
}

// Easy mode.

void Track::activeEasyMode()
{
    _correctsToRemoveEasyMode = 0;
    _easyMode = true;
    // Easy mode can begin while a line is being spoken, and then starts without a line of its own.
    if (!velbric::assets::AudioManager::playing(velbric::assets::AudioType::VOICE)) {
        (_game.nextLine(_game.idleLines()) == 1 ? _data.audio_vo_ij5_idle1() : _data.audio_vo_ij5_idle2())->play();
    }
}

void Track::showEasyMode()
{
    const int sum = RoundsData::sum(_dataRound);
    auto& container = buttons();
    // The sum is used as a button's position, so one without a button gives no hint.
    if (sum < 1 || sum > container.nodeCount()) {
        return;
    }
    auto& group = dynamic_cast<NodeGroup&>(container.getNodeAt(sum - 1));
    auto& glow = group.getNodeAt(0);
    auto& button = group.getNodeAt(1);
    tween::to(&glow, kPulse, {.alpha = 1}).yoyo().repeat(-1);
    // Starts from nothing like the glow, so the two brighten and fade together every 0.2 s until
    // disableButtons() ends it.
    button.setAlpha(0);
    tween::to(&button, kPulse, {.alpha = 1}).yoyo().repeat(-1);
    shared::stopMedia(shared::media::kVoices);
    (_game.nextLine(_game.easyLines()) == 1 ? _data.audio_vo_ij6_lvl1_easy1() : _data.audio_vo_ij6_lvl2_easy2())
        ->play();
}

// Mippo.

void Track::stateFinished(std::int32_t state)
{
    switch (state) {
        case M::SEQUENCE_MIPPO_STATE_START:
            if (!_paused) {
                setMippo(M::SEQUENCE_MIPPO_STATE_RUNNING, -1);
                _gameStarted = true;
            }
            break;
        case M::SEQUENCE_MIPPO_STATE_WALK_TO_RUN:
            setMippo(M::SEQUENCE_MIPPO_STATE_RUNNING, -1);
            break;
        case M::SEQUENCE_MIPPO_STATE_RUN_TO_WALK:
            setMippo(M::SEQUENCE_MIPPO_STATE_WALKING, -1);
            break;
        case M::SEQUENCE_MIPPO_STATE_RUN_TO_JUMP1:
            // The looped jump state does not end by itself; the tween started in jump() moves on
            // from it when Mippo lands.
            jump();
            setMippo(M::SEQUENCE_MIPPO_STATE_JUMP1_LOOP, -1);
            break;
        case M::SEQUENCE_MIPPO_STATE_JUMP1_TO_RUN:
            // Takes back the speed that jump() raised to kJumpSpeed.
            _scrollingSpeed = _game.tutorial() != Game::TUTORIAL_NONE
                                  ? kTutorialSpeed
                                  : _game.properties().scrolling_speed(_game.level());
            shared::stopMedia(shared::media::kEffects);
            _data.audio_sfx_ij9_thud()->play();
            setMippo(M::SEQUENCE_MIPPO_STATE_RUNNING, -1);
            break;
        case M::SEQUENCE_MIPPO_STATE_RUNNING_TO_WAITING:
            setMippo(M::SEQUENCE_MIPPO_STATE_WAITING, -1);
            break;
        default:
            break;
    }
}

void Track::jump()
{
    _scrollingSpeed = kJumpSpeed;
    const double seconds = kJumpDuration.at(prevStacks());
    auto* box = _screen.mippo_container().get();
    // Up in `seconds` and down again in the same time. The landing state is set at the end of
    // both, and its own end restores the floor's speed.
    tween::to(box, seconds, {.y = kJumpHeight}).ease(tween::ease::expoOut).yoyo().repeat(1).onComplete(box, [this] {
        setMippo(M::SEQUENCE_MIPPO_STATE_JUMP1_TO_RUN);
    });
    _game.delays().after(kSoundsAfterJump, &_screen, [this] {
        _data.audio_sfx_ij9_jump()->play();
        const int whee = velbric::math::MathUtil::random(1, 3);
        auto line = whee == 1   ? _data.audio_mvo_ij9_whee1()
                    : whee == 2 ? _data.audio_mvo_ij9_whee2()
                                : _data.audio_mvo_ij9_whee3();
        line->setVolume(kWheeVolume);
        line->play();
        auto whoosh = _data.audio_sfx_ij9_whoosh();
        whoosh->setVolume(kWheeVolume);
        whoosh->play();
    });
    // The same time and easing keep the sparks' source level with Mippo.
    _streak.jump(seconds);
}

// The end of the rounds.

void Track::endRounds()
{
    // Set at once, although the payoff is 8 s away, so that step() does not schedule it a second
    // time. The floor keeps scrolling and fades as the payoff is due; the buttons go after 2 s.
    _payoffTimer = true;
    _game.delays().after(kPayoffAfter, &_screen, [this] { _game.showPayOff(); });
    tween::to(_screen.floorcontainer(), kFloorFade, {.alpha = 0}).delay(kPayoffAfter);
    tween::to(_screen.floor_start(), kFloorFade, {.alpha = 0}).delay(kPayoffAfter);
    tween::to(_screen.buttonscontainer(), kFloorFade, {.alpha = 0}).delay(kButtonsFadeAfter);
}

}  // namespace units::unit11::game
