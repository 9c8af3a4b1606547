/*
 * Runs the water slide's splitting game in two settings: an activity with a level selection, led
 * by a `GameFlow`, and a challenge on the board with a clock and trophies. A card dropped at the
 * top puts its split on the rafts, the traffic light starts the test, the ladder and the rafts
 * play it out, and `nextRound()` judges it at the water. After the celebration or the failure
 * `resetGame()` picks a new question, a second try, the shown answer or the end. The state of one
 * pick or visit lives in a `Round`, which enters itself in `_round`; while that is null the level
 * selection is up. Spoken lines and demonstrations share one script, so `fresh()` ends the one
 * before.
 */
#include "units/unit12/rides/waterslide/GameWaterSlide.h"

#include <algorithm>
#include <span>
#include <string>

#include "base/Error.h"
#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/RunMemory.h"
#include "units/unit12/rides/Activity.h"
#include "units/unit12/rides/slidepractice/WaterSlide.h"
#include "velbric/assets/AnimationEvent.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit12::rides::waterslide {

namespace {

using common::CommonLayout;
namespace media = shared::media;
using Audio = base::Ref<velbric::assets::Audio>;
using Line = Audio (WaterSlideData::*)() const;

/// What the slide remembers for the run: the levels whose tutorial has played, and how many
/// board tutorials have (from 1).
struct SlideRecord {
    // Indexed by level minus one; the practice, level 0, has no entry.
    std::array<bool, 3> toured{};
    std::uint32_t boardTutorials = 1;
};

// Hands out a reference into the run's memory, so what one slide writes here is seen by the next
// slide made in the same run.
SlideRecord& record()
{
    return shared::RunMemory::of(12).get<SlideRecord>();
}

// Indexed by the number of martians minus three: 3 martians take the first line and 8 the last.
constexpr std::array<Line, 6> kCountLines{
    &WaterSlideData::audio_vo_ex45_therearethree, &WaterSlideData::audio_vo_ex45_therearefour,
    &WaterSlideData::audio_vo_ex45_therearefive,  &WaterSlideData::audio_vo_ex45_therearesix,
    &WaterSlideData::audio_vo_ex45_thereareseven, &WaterSlideData::audio_vo_ex45_thereareeight,
};
// One of these, drawn by chance, ends each spoken question.
constexpr std::array<Line, 4> kClosingLines{
    &WaterSlideData::audio_vo_gm27_howshouldtheyseparatedrag,
    &WaterSlideData::audio_vo_ex45_whichraftsshouldtheyuse,
    &WaterSlideData::audio_vo_ex45_separatethemintogroups,
    &WaterSlideData::audio_vo_ex45_splitthemintorafts,
};
// Said before the count on the board, when a question is new.
constexpr std::array<Line, 4> kLeadIns{
    &WaterSlideData::audio_vo_ex32_howaboutthis,
    &WaterSlideData::audio_vo_ex32_canyoudo,
    &WaterSlideData::audio_vo_ex32_moremartiansarewaiting,
    &WaterSlideData::audio_vo_ex32_howabout,
};
// Said after a first wrong answer, before the question is repeated.
constexpr std::array<Line, 8> kEncouragements{
    &WaterSlideData::audio_vo_ex36_finddifferentanswer, &WaterSlideData::audio_vo_ex36_keeptrying,
    &WaterSlideData::audio_vo_ex36_choosesomethingelse, &WaterSlideData::audio_vo_ex36_almostthere,
    &WaterSlideData::audio_vo_ex36_hmmmletstryagain,    &WaterSlideData::audio_vo_ex36_youcandoit,
    &WaterSlideData::audio_vo_ex36_letsgiveit,          &WaterSlideData::audio_vo_ex36_ourfriendswant,
};
// Indexed by level, with the practice first.
constexpr std::array<Line, 4> kLevelLines{
    &WaterSlideData::audio_vo_ex10_pratice,
    &WaterSlideData::audio_vo_ex10_level1,
    &WaterSlideData::audio_vo_ex10_level2,
    &WaterSlideData::audio_vo_ex10_level3,
};
/// The level selection's introduction and prompts.
constexpr std::array<Line, 5> kSelectionLines{
    &WaterSlideData::audio_vo_ex8_letsbreaknumbersapart,       &WaterSlideData::audio_vo_ex8_tapheretopractice,
    &WaterSlideData::audio_vo_ex8_ortryoneoftheselevels,       &WaterSlideData::audio_vo_ex9_ormaybetrythiseasylevel,
    &WaterSlideData::audio_vo_ex9_themartianscantwaittogodown,
};

// The draw runs from 1 to N and the minus one turns it into an index, so four lines give 0 to 3.
template <std::size_t N>
Line drawn(const std::array<Line, N>& lines)
{
    return lines.at(static_cast<std::size_t>(velbric::math::MathUtil::random(1, static_cast<int>(N)) - 1));
}

// The level selection: its buttons are the practice (level 0) and levels 1 to 3.
constexpr double kLevelFade = 0.3;
constexpr double kSlideFade = 0.5;
constexpr int kLevelBlinks = 4;
constexpr double kPracticeBlock = 2.5;
/// Each prompt's block, and the wait after it before the next.
constexpr std::array<double, 3> kPromptSeconds{2, 2, 4};
constexpr std::array<double, 3> kPromptIdle{7, 10, 7};

// Hand and card positions, design units.
constexpr int kHandInX = 917;
constexpr int kHandInY = 790;
constexpr int kTopX = 238;
constexpr int kTopY = 177;
constexpr int kHalfwayX = 515;
// Measured from the card's own place, since a split is moved relative to its card; the hand's
// positions are measured on the screen.
constexpr int kHalfwayShift = -350;
constexpr int kHalfwayY = 171;
constexpr int kLightX = 460;
constexpr int kLightY = 61;
constexpr int kLeftRaftX = 114;
constexpr int kRaftY = 161;
constexpr int kRightRaftX = 350;
constexpr int kAboveRaftY = 151;

// The test and its outcome.
constexpr double kGreenLight = 1.8;
constexpr double kBuzz = 0.6;
// Keeps the test's script playing while the martians and the rafts move.
constexpr double kRideHold = 10;
constexpr double kQuietVolume = 0.1;
// From the celebration or the failure to `resetGame()`.
constexpr double kOutcomeAfter = 3;
constexpr double kPhotoIn = 0.6;
// Counted from the photo's entrance, not from its arrival: it is in place at 0.6 s, starts to
// leave at 4 s and is gone at 4.6 s.
constexpr double kPhotoHold = 4;
constexpr float kPhotoFrom = -500;
constexpr float kPhotoTo = 600;
constexpr double kCoverFade = 1;
// The pause before the cover fades in, which leaves the child a moment to see that the time is up.
constexpr double kTimeOutCover = 4;
constexpr float kClockX = 110;
constexpr double kEndPicture = 2;
constexpr double kThankYou = 0.5;
constexpr double kSorryWait = 1.5;
constexpr double kShowWait = 3;

}  // namespace

/// One level pick of the activity, or the board's visit: the slide screen and its pieces, the
/// question in play and the counts of the pick, its clock on the board and its waits. The flow
/// holds it in the activity and drops it at the end and at back; the board's scene holds it for
/// its visit.
struct GameWaterSlide::Round : shared::game::Level, shared::game::EndScreen {
    // Enters itself in the scene at once, because `buildSlide()` and its helpers reach the round
    // through `round()` before the flow has taken hold of it.
    explicit Round(GameWaterSlide& scene) : game(scene), waits(scene) { game._round = this; }
    ~Round() override
    {
        game._idle.cancel();
        // A newer round may already have entered itself before this one is destroyed; its pointer
        // must stay.
        if (game._round == this) {
            game._round = nullptr;
        }
    }
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;

    void leaving() override { game.leaveRound(); }
    void show() override { game.showEndScreen(); }
    [[nodiscard]] double seconds() const override { return kEndScreenSeconds; }

    GameWaterSlide& game;
    base::Ref<SlideLayout> nodeGame;
    base::Ref<CommonLayout> commonLayout;
    // The blank that `endBoard()` and `timeOut()` fade in over the slide before the trophies.
    base::Ref<velbric::core::NodeGroup> nodeTap;
    base::Ref<common::Script> script;
    // Null in the activity; on the board it is whatever `createTimer()` gave, so it is tested
    // before use.
    base::Ref<shared::boardgame::ChallengeClock> oclock;
    /// The board's one budget of time for the visit, which `oclock` shows.
    std::optional<shared::game::GameClock> clock;
    std::unique_ptr<shared::Drag> drag;
    /// The question's one-shot waits (a question still to be spoken, an outcome, the line after
    /// an encouragement), dropped whenever the slide's animators stop.
    shared::game::Delays waits;

    // The number on the card at the top, 0 while none is there. It is the child's answer, compared
    // with `martians()`.
    std::uint32_t aliensSelect = 0;
    // The drop area at the top in the scene's coordinates, measured once when the slide is built.
    velbric::display::Rectangle boundsSensor{};
    // The martians of the question last tested. It is kept apart because `arrayRounds` has often
    // moved on by the time `newQuestion()` hides them.
    std::uint32_t totalAliens = 0;
    // On the board the number of the question, 1 to 3. In the activity the stage of the pick: 1
    // until `kFirstCycle` questions have passed, then 2 and 3 for one more question each.
    std::uint32_t cycle = 1;
    // The rows of the table still to be played, shuffled. The front one is the question in play,
    // and it is erased when the question is done.
    std::vector<std::size_t> arrayRounds;
    // Tells `configureGame()` whether to deal new cards (true) or to show the same ones for
    // another try (false). It is therefore also set to true when a missed question is given up.
    bool correctAnswer = true;
    // Wrong answers to this question in the activity: the first gives another try, the second
    // shows the answer.
    std::uint32_t numErrorAnswer = 0;
    // Set while the slide itself plays the right answer: `test()` then does nothing more, and
    // `nextRound()` lowers the level.
    bool statusResolved = false;
    // Right answers on the board; at most 2 of them are reported.
    std::uint32_t numTrophies = 0;
    // Where the rafts lie in the drawing order, so that they can go back there after being dragged
    // in front.
    int posIndex = 0;
    // The cards in the order they were dealt, kept so that a second try shows them in the same
    // places.
    std::array<int, 3> arraySelected{};
    std::uint32_t numQuestion = 0;
    // Wrong answers to this question on the board; `configureGame()` clears it when new cards are
    // dealt.
    std::uint32_t numFails = 0;
    std::vector<int> arrayLetter;
    const SlideLevel* table = nullptr;
    // The skip button works while this is set.
    bool tutorialRunning = false;
    bool ending = false;
    bool timedOut = false;
    /// The board's idle prompt has played: one a visit.
    bool idlePlayed = false;
    /// What the child carries: a card's split, the rafts, or a martian.
    enum class Carry : std::uint8_t { None, Card, Rafts, Martian };
    Carry carry = Carry::None;
    // Set together with `Carry::Card` and cleared once the card has been dropped.
    Letter* carriedCard = nullptr;
};

// Each row holds the number of martians, the three cards and the splits. In the first row 5
// martians wait and the cards are 4, 5 and 6, so 5 is right. Every row must have its own number
// among its cards, or the question has no right answer, and must stay within 3 to 8, the numbers
// that have a spoken line.
const std::array<SlideLevel, 3> GameWaterSlide::kLevels{{
    {.rows = {{{5, {4, 5, 6}, {4, 2}}, {4, {3, 4, 5}, {1, 3}}, {3, {5, 3, 4}, {1, 2}}}},
     .firstVisit = 20,
     .secondVisit = 60},
    {.rows = {{{4, {4, 5, 6}, {2}}, {5, {6, 5, 4}, {3, 1}}, {6, {5, 6, 7}, {1, 5, 3}}}},
     .firstVisit = 15,
     .secondVisit = 45},
    {.rows = {{{8, {7, 8, 9}, {1, 2, 3}}, {7, {8, 7, 9}, {1, 2, 3, 4}}, {6, {5, 6, 7}, {4, 2}}}},
     .firstVisit = 10,
     .secondVisit = 30},
}};

// Makes the slide as an activity, with its own data and a flow for the level selection. `_data`
// must be set before `flowSetup()` is called, which reads its lines and its loading picture.
GameWaterSlide::GameWaterSlide(std::nullptr_t /*board*/)
    : unit12::KidoraScene(base::make<WaterSlideData>()), _idle(_delays, idleSetup())
{
    _data = &static_cast<WaterSlideData&>(*sceneData());
    setLeavingStops(media::kAll);
    // The level selection's picture and lines are read and checked on workers from here on (the
    // hub makes the ride as it says its name), so that it shows without reading them.
    _data->atlas_levels()->prefetch();
    for (const auto& lines : {std::span<const Line>(kSelectionLines), std::span<const Line>(kLevelLines)}) {
        for (Line line : lines) {
            (_data->*line)()->prefetch();
        }
    }
    _flow = std::make_unique<shared::game::GameFlow>(
        *this, *_data, _delays, flowSetup(),
        shared::game::GameFlow::Game{
            .selector = [this] { return makeSelector(); },
            .picked =
                [this](int /*level*/) {
                    // A blink or fade of the selection must not go on under the picked level.
                    shared::stopMedia(media::kAnimators);
                    commonData().audio_sfx_button()->loadResources();
                    commonData().audio_sfx_button()->play();
                },
            .play = [this](int level) { return play(level); },
            .leave = [this] { openOrMenu("rides", [] { return base::make<Activity>(); }); },
            .sceneOf = [](int level) -> base::Ref<kidora::KidoraScene> {
                // The practice is a scene of its own; for levels 1 to 3 this gives null, and
                // `play()` builds them inside this scene.
                if (level == 0) {
                    return base::make<slidepractice::WaterSlide>();  // It comes back as a new slide.
                }
                return nullptr;
            },
            .cover = [this] { return base::Ref<velbric::core::Node>(_data->layout_blank()); },
        });
}

// No flow is made here, so code that runs in both settings has to test `_flow` before using it.
GameWaterSlide::GameWaterSlide() : _idle(_delays, idleSetup())
{
    setLeavingStops(media::kAll);
}

// Defined here because `Round` is a complete type in this file, which destroying an owned round
// requires.
GameWaterSlide::~GameWaterSlide() = default;

// Called while the constructor is still initialising members, before `_data` is set, so it reads
// no data and just stores callbacks. The countdown is quiet at the level selection, and on the
// board after its single prompt.
shared::game::IdleLadder::Setup GameWaterSlide::idleSetup()
{
    return {.first = kActivityIdle,
            .later = kActivityIdle,
            .quiet = [this] { return _round == nullptr || (onBoard() && _round->idlePlayed); },
            .prompt =
                [this](int /*rung*/) {
                    showIddleGame();
                    return true;
                },
            .holdsAtPrompt = true};
}

// Blinks and closed buttons are given by index, 0 for the practice and 1 to 3 for the levels. The
// prompts are timed from the end of the one before: the first lasts 2 s and is followed by 7 s of
// quiet, so the second comes 9 s after the first began.
shared::game::GameFlow::Setup GameWaterSlide::flowSetup() const
{
    auto line = [this](Line l) { return (_data->*l)(); };
    using Selection = shared::game::LevelSelection;
    return {
        .selection =
            {
                .prompts = {{.line = line(&WaterSlideData::audio_vo_ex8_tapheretopractice),
                             .blinks = {0},
                             .seconds = kPromptSeconds[0],
                             .then = kPromptIdle[0]},
                            {.line = line(&WaterSlideData::audio_vo_ex9_ormaybetrythiseasylevel),
                             .blinks = {1},
                             .seconds = kPromptSeconds[1],
                             .then = kPromptIdle[1]},
                            {.line = line(&WaterSlideData::audio_vo_ex9_themartianscantwaittogodown),
                             .blinks = {0, 1, 2, 3},
                             .seconds = kPromptSeconds[2],
                             .then = kPromptIdle[2]}},
                .firstPrompt = kLevelsIdle,
                .clock = Selection::PromptClock::FromPromptEnd,
                .introduction = {{.line = line(&WaterSlideData::audio_vo_ex8_letsbreaknumbersapart)},
                                 {.line = line(&WaterSlideData::audio_vo_ex8_tapheretopractice),
                                  .closed = {0},
                                  .blinks = {0},
                                  .seconds = kPracticeBlock},
                                 {.line = line(&WaterSlideData::audio_vo_ex8_ortryoneoftheselevels),
                                  .closed = {1, 2, 3},
                                  .blinks = {1, 2, 3}}},
                .stepBlink = common::Script::kBlink.times(kLevelBlinks),
                .first = 0,
            },
        .pickLines = {line(&WaterSlideData::audio_vo_ex10_pratice), line(&WaterSlideData::audio_vo_ex10_level1),
                      line(&WaterSlideData::audio_vo_ex10_level2), line(&WaterSlideData::audio_vo_ex10_level3)},
        .fadeIn = 0,
        .pickWait = 0,
        .fadeOut = kLevelFade,
        .homeFade = 0,  // The hub's own fade.
        .loadingScreen = true,
        .loadingPicture = _data->animation_loading(),
        .loadingFade = true,
        .stops = media::kVoices | media::kEffects | media::kAnimations | media::kAnimators,  // The music goes on.
        .backFade = kCoverFade,
    };
}

bool GameWaterSlide::toured(std::uint32_t level)
{
    // The range is tested first, because level 0 minus one would wrap round to a huge index.
    return level >= 1 && level <= 3 && record().toured.at(level - 1);
}

std::uint32_t GameWaterSlide::boardTutorials()
{
    return record().boardTutorials;
}

// A slide needs to know which setting it is for, so an empty one can't be made and the call
// throws.
base::Ref<velbric::core::Node> GameWaterSlide::makeEmpty() const
{
    throw base::Error(std::string(kClassName) + ".makeEmpty()", "The slide is made by the hub or the board");
}

// For code that needs a slide screen: it throws a named error where a null pointer would crash.
// The small getters below test `_round` themselves and answer with a neutral value instead.
GameWaterSlide::Round& GameWaterSlide::round() const
{
    if (_round == nullptr) {
        throw base::NullReference("GameWaterSlide.round()", "No slide screen");
    }
    return *_round;
}

base::Ref<SlideLayout> GameWaterSlide::nodeGame() const
{
    return _round != nullptr ? _round->nodeGame : nullptr;
}

base::Ref<velbric::core::NodeGroup> GameWaterSlide::levelSelection() const
{
    return _flow ? _flow->selector() : nullptr;
}

base::Ref<CommonLayout> GameWaterSlide::commonLayout() const
{
    if (_round != nullptr) {
        return _round->commonLayout;
    }
    // At the level selection the corner buttons belong to the selector, not to a round.
    return inLevels() ? _selectionButtons : nullptr;
}

base::Ref<common::Script> GameWaterSlide::script() const
{
    return _round != nullptr ? _round->script : nullptr;
}

base::Ref<shared::boardgame::ChallengeClock> GameWaterSlide::clock() const
{
    return _round != nullptr ? _round->oclock : nullptr;
}

// The reference points into the round and ends with it; without a round the call throws.
const std::vector<int>& GameWaterSlide::getProperties() const
{
    return round().arrayLetter;
}

int GameWaterSlide::answer() const
{
    return _round != nullptr ? static_cast<int>(_round->aliensSelect) : 0;
}

std::uint32_t GameWaterSlide::questionsPassed() const
{
    return _round != nullptr ? _round->numQuestion : 0;
}

std::uint32_t GameWaterSlide::cycle() const
{
    return _round != nullptr ? _round->cycle : 1;
}

std::uint32_t GameWaterSlide::trophies() const
{
    return _round != nullptr ? _round->numTrophies : 0;
}

double GameWaterSlide::secondsLeft() const
{
    return _round != nullptr && _round->clock ? _round->clock->secondsLeft() : 0;
}

double GameWaterSlide::seconds() const
{
    return _round != nullptr && _round->clock ? _round->clock->seconds() : 0;
}

bool GameWaterSlide::clockRuns() const
{
    return _round != nullptr && _round->clock && _round->clock->running();
}

bool GameWaterSlide::showingAnswer() const
{
    return _round != nullptr && _round->statusResolved;
}

bool GameWaterSlide::endScreen() const
{
    return _round != nullptr && _round->ending;
}

// Takes 1, 2 or 3; any other number gives the third card. It throws if the layout's node isn't a
// `Letter`.
Letter& GameWaterSlide::letter(int k) const
{
    const auto& game = *round().nodeGame;
    const auto& node = k == 1 ? game.letter_1() : k == 2 ? game.letter_2() : game.letter_3();
    auto* card = dynamic_cast<Letter*>(node.get());
    if (card == nullptr) {
        throw base::NullReference("GameWaterSlide.letter()", "No answer card", std::to_string(k));
    }
    return *card;
}

Ladder& GameWaterSlide::ladder() const
{
    auto* node = dynamic_cast<Ladder*>(round().nodeGame->ladder_1().get());
    if (node == nullptr) {
        throw base::NullReference("GameWaterSlide.ladder()", "No ladder");
    }
    return *node;
}

Boat& GameWaterSlide::boat() const
{
    auto* node = dynamic_cast<Boat*>(round().nodeGame->boat().get());
    if (node == nullptr) {
        throw base::NullReference("GameWaterSlide.boat()", "No rafts");
    }
    return *node;
}

// The right answer to the question in play, 0 when there is none. It reads the front of
// `arrayRounds`, so its value changes as soon as that list is erased or shuffled.
int GameWaterSlide::martians() const
{
    if (_round == nullptr || _round->table == nullptr || _round->arrayRounds.empty()) {
        return 0;
    }
    return _round->table->rows.at(_round->arrayRounds.front()).martians;
}

// Empties the shared script for a new sequence. One that still plays is stopped first, so its
// remaining steps don't mix with the new ones.
common::Script& GameWaterSlide::fresh()
{
    auto& script = *round().script;
    if (script.playing()) {
        script.stop();
    }
    script.reset();
    return script;
}

// Stops the waits and the animators together: a wait left behind, such as the `resetGame()` after
// a celebration, would change a question that has moved on.
void GameWaterSlide::stopWaits()
{
    round().waits.cancelAll();
    shared::stopMedia(media::kAnimators);
}

void GameWaterSlide::playLine(const Audio& line)
{
    line->loadResources();
    line->play();
}

void GameWaterSlide::setLights(bool green)
{
    round().nodeGame->semaphore()->red_light()->setVisible(!green);
    round().nodeGame->semaphore()->green_light()->setVisible(green);
}

// Whether a new drag is refused: while the block lies over the slide, while a board tutorial has
// the slide untouchable, and after the end screen or the time-out has begun.
bool GameWaterSlide::blocked() const
{
    const Round& r = round();
    return !r.nodeGame || r.nodeGame->block()->visible() || !r.nodeGame->touchable() || r.ending || r.timedOut;
}

// --- Entry and the level selection ---

void GameWaterSlide::onAddedToStage()
{
    // The slide may be put on the stage again; its loading and its first screen must start once.
    if (_started) {
        return;
    }
    _started = true;
    setTouchListener(static_cast<velbric::core::Node*>(this));
    if (onBoard()) {
        // A board level outside 1 to 3 is brought into range, because the table has three levels.
        _level = std::clamp<std::uint32_t>(boardLevel(), 1, 3);
        if (auto* program = kidora::Kidora::instance()) {
            program->loadResourcesAsynchronously(*_data, _data->animation_loading());
        } else {
            // A board without the launcher's loading screen (a stage of its own) loads at once.
            _data->loadResources();
            onLoadComplete();
        }
    } else {
        _flow->showSelection();
    }
    auto music = _data->audio_music_toboganacuatico();
    // Music that already plays goes on from where it is instead of starting over.
    if (!music->playing()) {
        music->loadResources();
        music->play(-1);
    }
    unit12::KidoraScene::onAddedToStage();
}

shared::game::GameFlow::Selector GameWaterSlide::makeSelector()
{
    // Its pages go to the GPU on the upload worker; the first frame waits for what it draws.
    _data->atlas_levels()->loadResourcesAside();
    // Each starts within a frame, a level's name as its button is pressed: none decodes on its
    // first play.
    for (const auto& lines : {std::span<const Line>(kSelectionLines), std::span<const Line>(kLevelLines)}) {
        for (Line line : lines) {
            (_data->*line)()->loadResources();
            (_data->*line)()->decodeAside();
        }
    }
    // The loading screen's picture lies in the game's pages: they are read on workers while the
    // child chooses, so that a pick shows the loading screen without reading them on the spot.
    _data->animation_loading()->prefetch();
    base::Ref<velbric::core::NodeGroup> layout = _data->layout_selectorlevels();
    commonData().loadResources();
    auto selector = _flow->selectorOf(commonData(), layout, {"btn_0", "btn_1", "btn_2", "btn_3"}, this, {},
                                      CommonLayout::MODE_BACK);
    // Kept so that `onActionEvent()` can recognise the selection's back button while there is no
    // round.
    _selectionButtons = selector.corner;
    return selector;
}

std::unique_ptr<shared::game::Level> GameWaterSlide::play(int level)
{
    _level = static_cast<std::uint32_t>(level);
    // `changeLevel()` may lower `_level` during the pick; the picked level is remembered so that
    // `passQuestion()` can return to it.
    _initLevel = _level;
    // Made before `buildSlide()`, which fills it through `round()`.
    auto round = std::make_unique<Round>(*this);
    setAlpha(0);  // The slide screen fades in as the loading screen goes.
    buildSlide();
    return round;
}

// --- The slide screen ---

void GameWaterSlide::onLoadComplete()
{
    // In the activity the flow takes over after the load and asks for the level through `play()`.
    // On the board the scene holds the round itself, in `_visit`.
    if (!onBoard()) {
        _flow->loaded();
        return;
    }
    _visit = std::make_unique<Round>(*this);
    buildSlide();
}

// Builds the screen in an order that matters: the layout first, then what is measured on it, then
// the pieces that need the data, and last the tutorial or the first question, which use all of
// them.
void GameWaterSlide::buildSlide()
{
    tween::to(this, kSlideFade, {.alpha = 1});
    const double idle = onBoard() ? kBoardIdle : kActivityIdle;
    _idle.setWaits(idle, idle);
    round().nodeGame = _data->layout_waterslide();
    // Under everything else in the scene, so the corner buttons, the hand and the clock are drawn
    // over it.
    addNodeAt(round().nodeGame, 0);
    round().nodeTap = _data->layout_blank();
    // Read before any drag has brought the rafts to the front.
    round().posIndex = round().nodeGame->getNodeIndex(*round().nodeGame->boat());
    // In the same coordinates as the bounds of a dropped card in `testObjects()`, so the two can
    // be compared.
    round().boundsSensor = round().nodeGame->sensor()->getBounds(this);
    round().nodeGame->block()->setVisible(true);
    // There is nothing to test until a card lies at the top.
    round().nodeGame->semaphore()->btn_semaphore()->setTouchable(false);
    setLights(false);
    for (int k = 1; k <= 3; ++k) {
        letter(k).attach(*this);
    }
    // The end of the falling martian's animation is what calls `fail()`, so without these
    // listeners a wrong answer would never be followed by anything.
    round().nodeGame->animationfail()->splash_water_fx()->setAnimationListener(this);
    round().nodeGame->animationfail()->green_alien_falling()->setAnimationListener(this);
    commonData().loadResources();
    round().commonLayout = commonData().layout_all();
    round().commonLayout->setMode(onBoard() ? CommonLayout::MODE_HELP : CommonLayout::MODE_BACK);
    addNode(round().commonLayout);
    round().script = base::make<common::Script>(this, round().commonLayout);
    ladder().setData(*_data, *this, boat());
    boat().setData(*_data, *this);
    round().drag = std::make_unique<shared::Drag>(*this, *this);
    if (!onBoard()) {
        if (!toured(_level)) {
            tutorialActivity();
        } else {
            round().nodeGame->pulpo()->setState(WaterSlideData::SEQUENCE_PULPO_STATE_WAITING, -1);
            auto start = _data->audio_vo_ex38_helpthemartianscorrectanswer();
            start->play();
            // Set before `properties()`, which reaches `configureGame()`: the question is then
            // spoken after this welcome instead of over it.
            _timeDelay = start->duration();
            properties();
            round().nodeGame->semaphore()->btn_semaphore()->setTouchable(false);
            round().commonLayout->setMode(CommonLayout::MODE_BACK_HELP);
        }
    }
    setButtonsListener(this);
    if (onBoard()) {
        round().oclock = createTimer();
        if (boardTutorials() <= kBoardTutorials) {
            tutorialGame();
        } else {
            properties();
            round().nodeGame->block()->setVisible(false);
            // `properties()` has just begun the question with a lead-in. This call replaces that
            // script, so a visit without a tutorial opens straight with the count.
            audioTxt(martians(), false);
        }
        if (round().oclock) {
            // Added last, so that it lies over the slide.
            round().oclock->setX(kClockX);
            addNode(round().oclock);
        }
    } else {
        round().nodeGame->block()->setVisible(false);
    }
    // The martians can be dragged once a card is up on level 1, which `testObjects()` allows.
    ladder().setTouchable(false);
}

// Picks the level's table and shuffles its three rows. With `start` false it does no more in the
// activity, and the question on the screen stays until `newQuestion()` is called.
void GameWaterSlide::properties(bool start)
{
    round().table = &kLevels.at(std::clamp<std::uint32_t>(_level, 1, 3) - 1);
    round().arrayRounds = velbric::math::MathUtil::randomizeArray(std::vector<std::size_t>{0, 1, 2});
    // On the board this runs once a visit, since at most two of the three rows are erased, so the
    // clock made here is the budget for all its questions. Level 1 gives 20 seconds on a first
    // visit and 60 later.
    if (onBoard()) {
        round().clock = shared::boardgame::ChallengeClock::clockFor(firstVisit() ? round().table->firstVisit
                                                                                 : round().table->secondVisit);
        round().clock->stop();  // It runs once the question has been spoken.
    }
    if (start) {
        configureGame();
    }
}

void GameWaterSlide::configureGame()
{
    // All three rows have been played: shuffle them again and start over. The new list is never
    // empty, so this calls itself once.
    if (round().arrayRounds.empty()) {
        properties(true);
        return;
    }
    round().nodeGame->pulpo()->setState(WaterSlideData::SEQUENCE_PULPO_STATE_WAITING, -1);
    // The cheering of `celebrate()` loops, and a new question is where it has to end.
    if (_data->audio_sfx_ex15_happyokki()->playing()) {
        _data->audio_sfx_ex15_happyokki()->stop();
    }
    round().nodeGame->endscreen()->setAlpha(0);
    const SlideQuestion& row = round().table->rows.at(round().arrayRounds.front());
    round().nodeGame->txt()->setText(std::to_string(row.martians));
    round().arrayLetter = row.splits;
    ladder().showAliens(row.martians);
    // A new question shuffles the row's cards over the three places, for example 4, 5, 6 into 6,
    // 4, 5. A second try leaves `arraySelected` as it is.
    if (round().correctAnswer) {
        round().numFails = 0;
        const auto shuffled = velbric::math::MathUtil::randomizeArray(row.cards);
        std::copy(shuffled.begin(), shuffled.end(), round().arraySelected.begin());
        for (int k = 1; k <= 3; ++k) {
            letter(k).showBoats(round().arraySelected.at(static_cast<std::size_t>(k - 1)), row.martians);
        }
        if (_timeDelay > 0) {
            round().waits.after(_timeDelay, [this] { audioTxt(martians(), true); });
        } else {
            audioTxt(martians(), true);
        }
    } else {
        for (int k = 1; k <= 3; ++k) {
            letter(k).showBoats(round().arraySelected.at(static_cast<std::size_t>(k - 1)), 0, false, false);
        }
        // On the board the countdown and the clock wait until the repeated question has been
        // spoken.
        if (!onBoard()) {
            resetTime(true);
        }
    }
    round().commonLayout->help()->setTouchable(true);
}

// Speaks the question as an optional lead-in, the count and a closing line. The count's index is
// the number minus three, so 5 martians take index 2. The idle countdown and the board's clock
// start when the speech ends, so listening costs the child no time.
void GameWaterSlide::audioTxt(int martians, bool leadIn)
{
    auto& s = fresh();
    if (onBoard() && leadIn) {
        s.audio((_data->*drawn(kLeadIns))());
    }
    s.audio((_data->*kCountLines.at(static_cast<std::size_t>(std::clamp(martians, 3, 8) - 3)))());
    s.audio((_data->*drawn(kClosingLines))());
    s.onFinish([this] { resetTime(); });
    s.play();
}

// Starts the idle countdown and the board's clock together, or stops both. `keepClock` leaves the
// clock as it is.
void GameWaterSlide::resetTime(bool idle, bool keepClock)
{
    Round& r = round();
    if (onBoard() && !keepClock && r.clock) {
        idle ? r.clock->start() : r.clock->stop();
    }
    idle ? _idle.reset() : _idle.cancel();
}

// --- Touches: cards, rafts and martians ---

void GameWaterSlide::onTouchEvent(velbric::core::TouchEvent& event)
{
    unit12::KidoraScene::onTouchEvent(event);
    if (_round == nullptr || !_round->nodeGame || !_round->drag) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    // One thing is carried at a time; a further touch that begins during a drag is ignored.
    if (touch.isBegan() && round().carry == Round::Carry::None) {
        if (blocked()) {
            return;
        }
        // A touch reports the innermost node, so the search climbs through its parents until it
        // meets a card's split, the rafts or a martian, or reaches the scene.
        for (velbric::core::Node* node = touch.node(); node != nullptr && node != this; node = node->parent()) {
            for (int k = 1; k <= 3; ++k) {
                Letter& card = letter(k);
                if (node == card.boats().get() && card.touchable() && card.place() == Letter::Place::Dock &&
                    card.boats()->visible()) {
                    round().carry = Round::Carry::Card;
                    round().carriedCard = &card;
                    round().drag->pickUp(card.boats(), touch, shared::Follow::AtFinger);
                    return;
                }
            }
            if (node == round().nodeGame->boat().get() && boat().draggable() && !boat().sliding()) {
                round().carry = Round::Carry::Rafts;
                // Brought to the front before the drag begins, so that the rafts are drawn over
                // the cards they are carried to.
                changeBoatPosition(true);
                round().drag->pickUp(round().nodeGame->boat(), touch, shared::Follow::AtFinger);
                return;
            }
            if (auto martian = ladder().pickable(node)) {
                round().carry = Round::Carry::Martian;
                round().drag->pickUp(martian, touch, shared::Follow::AtFinger);
                return;
            }
        }
    } else if (touch.isMoved() && round().carry != Round::Carry::None && round().drag->node() != nullptr) {
        round().drag->follow(touch);
    } else if (touch.isEnded() && round().carry != Round::Carry::None) {
        // The state is cleared before the drop is handled, so that whatever the drop sets off
        // already finds nothing in the child's hand.
        const Round::Carry carried = round().carry;
        round().carry = Round::Carry::None;
        auto node = round().drag->release();
        if (!node) {
            return;
        }
        switch (carried) {
            case Round::Carry::Card:
                testObjects(*node, *round().carriedCard);
                break;
            case Round::Carry::Rafts:
                testObjectsLetters(*node, boat());
                break;
            case Round::Carry::Martian:
                testObjectsBoat(*node, ladder());
                break;
            case Round::Carry::None:
                break;
        }
        round().carriedCard = nullptr;
    }
}

// Ends a drag the child hasn't finished, without testing where it was dropped. Martians and rafts
// glide back; a card is just released, and `timeOut()` puts the cards in order itself.
void GameWaterSlide::dropCarried()
{
    if (round().carry == Round::Carry::None || !round().drag) {
        return;
    }
    const Round::Carry carried = round().carry;
    round().carry = Round::Carry::None;
    round().drag->release();
    if (carried == Round::Carry::Martian) {
        ladder().backPosition();
    } else if (carried == Round::Carry::Rafts) {
        boat().backPosition();
        changeBoatPosition(false);
    }
    round().carriedCard = nullptr;
}

// A card dropped anywhere over the top becomes the answer: its split goes on the rafts, the other
// cards are told which number is up, and the light can be pressed. A miss changes nothing but the
// card, which hears of it through `result()`.
void GameWaterSlide::testObjects(velbric::core::Node& node, Letter& card)
{
    const bool hit = node.getBounds(this).intersects(round().boundsSensor);
    if (hit) {
        setLights(false);
        // Set before the loop below, which passes this number to each card.
        round().aliensSelect = static_cast<std::uint32_t>(card.getID());
        shared::stopMedia(media::kVoices);
        round().script->stop();
        stopWaits();
        // The words also name the spoken line: "dos" and "uno" look for the tag "dos_uno".
        const auto [left, right] = card.getLetters();
        boat().showBoat(
            card.getID(), left, right,
            base::cast<velbric::assets::Audio>(_data->getAudioByTag(std::string(left) + "_" + std::string(right))));
        for (int k = 1; k <= 3; ++k) {
            letter(k).resetLetter(static_cast<int>(round().aliensSelect));
        }
        // On level 1 the child carries the martians into the rafts by hand; on the others the
        // ladder isn't touchable.
        const bool byHand = _level == 1;
        ladder().resetAliens(byHand);
        ladder().setTouchable(byHand);
        round().nodeGame->semaphore()->btn_semaphore()->setTouchable(true);
    }
    card.result(hit);
}

// Takes the answer back when the rafts are dropped on any of the three docks: they return empty to
// the top, the cards go home, the answer is 0 again and the light can't be pressed. Dropped
// elsewhere, they glide back and the answer stays.
void GameWaterSlide::testObjectsLetters(velbric::core::Node& area, Boat& rafts)
{
    const auto bounds = area.getBounds(this);
    bool home = false;
    for (int k = 1; k <= 3; ++k) {
        home = home || bounds.intersects(letter(k).docks()->getBounds(this));
    }
    if (!home) {
        rafts.backPosition();
        changeBoatPosition(false);
        return;
    }
    round().script->stop();
    stopWaits();
    rafts.resetBoats();
    for (int k = 1; k <= 3; ++k) {
        letter(k).resetLetter(-1);
    }
    ladder().setTouchable(false);
    ladder().resetAliens(_level == 1);
    changeBoatPosition(false);
    round().nodeGame->semaphore()->btn_semaphore()->setTouchable(false);
    round().aliensSelect = 0;
}

void GameWaterSlide::testObjectsBoat(velbric::core::Node& alien, Ladder& steps)
{
    const auto bounds = alien.getBounds(this);
    Boat& rafts = boat();
    bool taken = false;
    // The right raft is tried first. A martian that touches both rafts sits on the right while
    // there is room, and on the left once the right is full.
    if (bounds.intersects(rafts.boat_1()->getBounds(this)) && rafts.statusBoat_1()) {
        rafts.colocatedAlien_boat_1();
        taken = true;
    } else if (bounds.intersects(rafts.boat_2()->getBounds(this)) && rafts.statusBoat_2()) {
        rafts.colocatedAlien_boat_2();
        taken = true;
    }
    if (taken) {
        steps.colocated();
    } else {
        steps.backPosition();
    }
}

void GameWaterSlide::changeBoatPosition(bool front)
{
    auto& raft = *round().nodeGame->boat();
    // The last index is drawn over all the others.
    round().nodeGame->setNodeIndex(raft, front ? round().nodeGame->nodeCount() - 1 : round().posIndex);
}

// --- The test, the ride and the outcome ---

void GameWaterSlide::test()
{
    round().script->stop();
    stopWaits();
    stopTutorials();
    resetTime(false);
    // After `stopTutorials()`, which makes the light and the help touchable again.
    round().nodeGame->semaphore()->setTouchable(false);
    ladder().setTouchable(false);
    if (round().statusResolved) {
        return;
    }
    round().nodeGame->semaphore()->btn_semaphore()->setTouchable(false);
    if (round().oclock) {
        round().oclock->stop();
    }
    const bool right = static_cast<int>(round().aliensSelect) == martians();
    if (!onBoard() && _level == 1 && !right) {
        // The easy level lets a wrong card go without a ride: the child hears why and tries again.
        round().correctAnswer = false;
        round().totalAliens = static_cast<std::uint32_t>(martians());
        boat().hideBoats();
        resetGame();
        return;
    }
    moveAliens(right);
}

void GameWaterSlide::moveAliens(bool right)
{
    boat().notTouchable();
    round().commonLayout->help()->setTouchable(false);
    round().nodeGame->semaphore()->btn_semaphore()->setTouchable(false);
    round().nodeGame->block()->setVisible(true);
    // Noted now, while the tested question is still at the front of the list.
    round().totalAliens = static_cast<std::uint32_t>(martians());
    _data->audio_sfx_ex51_greenlight()->setVolume(kQuietVolume);
    auto& s = fresh();
    if (right) {
        s.async().audio(_data->audio_sfx_ex51_greenlight()).wait(kGreenLight);
    } else {
        s.async().audio(_data->audio_sfx_ex51_electricbuzz()).wait(kBuzz);
    }
    // The light turns green for a right and a wrong answer alike; they differ in the sound, in the
    // wait before it (1.8 s or 0.6 s) and in what the ladder is told.
    s.call([this] { setLights(true); });
    s.call([this, right] { ladder().animationAlien(static_cast<int>(round().aliensSelect), true, right); });
    s.wait(kRideHold);
    s.play();
}

// Sends the rafts down. At the water the ride calls `nextRound()`, where the outcome is decided.
void GameWaterSlide::endAliens()
{
    boat().putAliensInBoat(martians(), static_cast<int>(round().aliensSelect) == martians());
}

// Judges the answer when the rafts reach the water. A right one celebrates, a wrong one drops a
// martian whose animation leads to `fail()`; either way `correctAnswer` is set for the
// `resetGame()` that follows.
void GameWaterSlide::nextRound()
{
    round().nodeGame->semaphore()->setTouchable(true);
    round().nodeGame->semaphore()->btn_semaphore_tutorial()->setTouchable(false);
    auto splash = round().nodeGame->animationfail()->splash_water_fx();
    splash->setVisible(true);
    splash->seekAndPlay(1);
    if (static_cast<int>(round().aliensSelect) == martians()) {
        // This was the answer shown by the slide, so the next questions get easier. It comes after
        // the comparison above, because a lower level shuffles new rows and changes `martians()`.
        if (round().statusResolved) {
            changeLevel();
            round().statusResolved = false;
        }
        celebrate();
        round().correctAnswer = true;
    } else {
        auto falling = round().nodeGame->animationfail()->green_alien_falling();
        falling->setVisible(true);
        falling->seekAndPlay(1);
        round().correctAnswer = false;
    }
}

void GameWaterSlide::onAnimationEvent(const velbric::assets::AnimationEvent& event)
{
    if (event.type() != velbric::assets::AnimationEvent::FINISH || !round().nodeGame || event.animation() == nullptr) {
        return;
    }
    const std::string& id = event.animation()->id();
    if (id == "splash_water_fx") {
        round().nodeGame->animationfail()->splash_water_fx()->setVisible(false);
    } else if (id == "green_alien_falling") {
        // The falling martian's end carries the game on to the failure; the splash is just hidden.
        round().nodeGame->animationfail()->green_alien_falling()->setVisible(false);
        fail();
    }
}

void GameWaterSlide::celebrate()
{
    // Loops until `configureGame()`, the end screen or the trophies stop it.
    _data->audio_sfx_ex15_happyokki()->play(-1);
    constexpr std::array<std::int32_t, 3> kCheers{WaterSlideData::SEQUENCE_PULPO_STATE_CELEBRATION_1,
                                                  WaterSlideData::SEQUENCE_PULPO_STATE_CELEBRATION_2,
                                                  WaterSlideData::SEQUENCE_PULPO_STATE_CELEBRATION_3};
    round().nodeGame->pulpo()->setState(kCheers.at(static_cast<std::size_t>(velbric::math::MathUtil::random(0, 2))),
                                        -1);
    round().waits.after(kOutcomeAfter, [this] { resetGame(); });
}

void GameWaterSlide::fail()
{
    round().nodeGame->pulpo()->setState(WaterSlideData::SEQUENCE_PULPO_STATE_FAIL, -1);
    // By chance a failure shows a photo of the fall; otherwise the game goes on after 3 s.
    if (velbric::math::MathUtil::random(0, 100) >= kPhotoPercent) {
        round().waits.after(kOutcomeAfter, [this] { resetGame(); });
        return;
    }
    auto photos = round().nodeGame->photos();
    photos->setVisible(true);
    for (int n = 1; n <= photos->nodeCount(); ++n) {
        if (auto photo = photos->getNodeById("photo_" + std::to_string(n))) {
            photo->setVisible(false);
        }
    }
    // The smaller of the card and the martians: card 4 for 5 martians shows photo 4, card 6 for 5
    // martians shows photo 5.
    const int number = std::min(static_cast<int>(round().aliensSelect), martians());
    auto photo = photos->getNodeById("photo_" + std::to_string(number));
    if (!photo) {
        // Without a picture the photo's tween can't lead on, so the wait has to call `resetGame()`
        // instead.
        round().waits.after(kOutcomeAfter, [this] { resetGame(); });
        return;
    }
    photo->setVisible(true);
    photo->setAlpha(0);
    photo->setY(kPhotoFrom);
    _data->audio_sfx_camerashutter()->play();
    tween::to(photo, kPhotoIn, {.y = 0, .alpha = 1}).ease(tween::ease::expoOut);
    // Made together with the entrance and delayed by 4 s, so the photo rests in between. Its end,
    // not the entrance's, goes on with the game.
    tween::to(photo, kPhotoIn, {.y = kPhotoTo, .alpha = 0})
        .delay(kPhotoHold)
        .ease(tween::ease::expoInOut)
        .onComplete(this, [this, photos] {
            photos->setVisible(false);
            resetGame();
        });
}

// Decides what follows an outcome. On the board a right answer earns a trophy, a first mistake
// gives another try and a second moves on without one. In the activity a right answer passes the
// question, a first mistake gives another try and a second has the answer shown.
void GameWaterSlide::resetGame()
{
    round().nodeGame->semaphore()->setTouchable(true);
    round().nodeGame->semaphore()->btn_semaphore_tutorial()->setTouchable(true);
    round().nodeTap = _data->layout_blank();
    if (onBoard()) {
        // A first visit has one question, a later one three.
        const bool last = firstVisit() || round().cycle >= 3;
        if (round().correctAnswer) {
            ++round().numTrophies;
            if (last) {
                endBoard();
                return;
            }
            ++round().cycle;
            // Erased before `newQuestion()`, which reads the new front of the list.
            round().arrayRounds.erase(round().arrayRounds.begin());
            newQuestion(true);
        } else if (round().numFails == 0) {
            round().numFails = 1;
            soundsResets();
            newQuestion(false);
        } else if (last) {
            endBoard();
        } else {
            // The question was missed, but the next one needs freshly dealt cards, and
            // `configureGame()` deals them when this is true.
            round().correctAnswer = true;
            round().numFails = 0;
            round().arrayRounds.erase(round().arrayRounds.begin());
            newQuestion(true);
            ++round().cycle;
        }
        return;
    }
    if (round().correctAnswer) {
        passQuestion();
    } else if (round().numErrorAnswer == 0) {
        round().numErrorAnswer = 1;
        // The encouragement comes first and the question is repeated after it, by a wait that
        // `newQuestion()` leaves alone.
        soundsResets();
        newQuestion(false);
    } else {
        showAnswer();
    }
}

// Clears the slide and hands over to `configureGame()`. `next` tells the cards whether another
// question follows or the same one is tried again.
void GameWaterSlide::newQuestion(bool next)
{
    setLights(false);
    for (int k = 1; k <= 3; ++k) {
        letter(k).hideLetters(next);
    }
    // Counted by the question just tested; `martians()` may already speak of the next one.
    ladder().hideAliens(static_cast<int>(round().totalAliens));
    round().nodeGame->block()->setVisible(false);
    round().aliensSelect = 0;
    boat().resetBoats();
    changeBoatPosition(false);
    // Last, because it fills the cards and the ladder that the lines above have emptied.
    configureGame();
}

// Counts a passed question, also one whose answer the slide had to show, and moves the pick on.
// The pick ends after `kFirstCycle` questions and two more: the first of these takes the cycle
// from 2 to 3, the second ends it through the flow.
void GameWaterSlide::passQuestion()
{
    ++round().numQuestion;
    if (!round().arrayRounds.empty()) {
        round().arrayRounds.erase(round().arrayRounds.begin());
    }
    round().numErrorAnswer = 0;
    // After the first stage a lowered level goes back to the one the child picked, with its rows
    // shuffled anew.
    if (round().numQuestion == kFirstCycle && _level != _initLevel) {
        _level = _initLevel;
        properties(false);
    }
    if (round().cycle == 1) {
        newQuestion(true);
        if (round().numQuestion == kFirstCycle) {
            round().numQuestion = 0;
            round().cycle = 2;
        }
    } else if (round().cycle == 2) {
        newQuestion(true);
        round().cycle = 3;
    } else {
        _flow->end(round());
    }
}

// Says an encouragement and, after exactly its length, the question again without a lead-in.
void GameWaterSlide::soundsResets()
{
    shared::stopMedia(media::kVoices);
    auto line = (_data->*drawn(kEncouragements))();
    line->play();
    round().waits.after(line->duration(), [this] { audioTxt(martians(), false); });
}

// Plays the right answer after a second mistake: the slide says so, lets the right card blink,
// puts its split on the rafts and sends them as if the child had answered.
void GameWaterSlide::showAnswer()
{
    shared::stopMedia(media::kVoices);
    _idle.cancel();
    round().statusResolved = true;
    round().numErrorAnswer = 0;
    const int n = martians();
    int right = 1;
    // Finds the card with the right number. Counting down makes the lowest place win, and 1 stands
    // if none matches.
    for (int k = 3; k >= 1; --k) {
        right = letter(k).getID() == n ? k : right;
    }
    // Called while `correctAnswer` is still false, so the same cards stay. It also lifts the block
    // and sets the answer to 0, which is why both are set again after it.
    newQuestion(false);
    round().commonLayout->help()->setTouchable(false);
    round().correctAnswer = true;
    round().nodeGame->block()->setVisible(true);
    round().aliensSelect = static_cast<std::uint32_t>(n);
    boat().hideBoats();
    round().nodeGame->semaphore()->btn_semaphore_tutorial()->setTouchable(false);
    auto& s = fresh();
    s.audio(_data->audio_vo_ex50_sorrytheanswerwas()).wait(kSorryWait);
    s.call([this, n] {
        for (int k = 1; k <= 3; ++k) {
            letter(k).blink(n);
        }
    });
    s.wait(kShowWait);
    s.call([this, right] {
        Letter& card = letter(right);
        const auto [left, other] = card.getLetters();
        boat().showBoat(
            card.getID(), left, other,
            base::cast<velbric::assets::Audio>(_data->getAudioByTag(std::string(left) + "_" + std::string(other))));
        card.resetLetter(card.getID());
    });
    s.wait(kShowWait);
    s.onFinish([this] { moveAliens(true); });
    s.play();
}

// One level easier, never below 1. The picked level stays in `_initLevel`.
void GameWaterSlide::changeLevel()
{
    if (_level > 1) {
        --_level;
        properties(false);
    }
}

void GameWaterSlide::showEndScreen()
{
    _data->audio_sfx_ex15_happyokki()->stop();
    round().script->stop();
    _idle.cancel();
    // From here on `blocked()` refuses new drags.
    round().ending = true;
    auto picture = round().nodeGame->endscreen();
    picture->setVisible(true);
    picture->setAlpha(0);
    round().commonLayout->help()->setVisible(false);
    tween::to(picture, 1, {.alpha = 1}).delay(kEndPicture).ease(tween::ease::expoOut);
    _data->audio_sfx_martianslaughing()->playDelayed(kEndPicture);
    _data->audio_vo_ex37_themartiansthankyou()->playDelayed(kThankYou);
}

void GameWaterSlide::leaveRound()
{
    // On the way back to the level selection, under the blank that fades in: nothing of the
    // question goes on.
    Round& r = round();
    r.commonLayout->back()->setTouchable(false);
    r.script->stop();
    shared::stopMedia(media::kEffects);
    tween::killAll();
    stopWaits();
    dropCarried();
    _idle.cancel();
}

// The trophies are reported once the cover is opaque, so the slide isn't seen to change behind it.
void GameWaterSlide::endBoard()
{
    auto cover = round().nodeTap;
    cover->setAlpha(0);
    addNode(cover);
    tween::to(cover, kCoverFade, {.alpha = 1}).onComplete(this, [this] { gotrophies(); });
}

void GameWaterSlide::timeOut()
{
    if (round().oclock) {
        round().oclock->stop();
    }
    round().script->stop();
    _idle.cancel();
    // Set first among the changes to the pieces, so that nothing new can be picked up during the 5
    // s until the cover is opaque.
    round().timedOut = true;
    dropCarried();
    for (int k = 1; k <= 3; ++k) {
        letter(k).resetOnFinish();
    }
    round().nodeTap = _data->layout_blank();
    round().nodeGame->block()->setVisible(true);
    auto cover = round().nodeTap;
    cover->setAlpha(0);
    addNode(cover);
    tween::to(cover, kCoverFade, {.alpha = 1}).delay(kTimeOutCover).onComplete(this, [this] { gotrophies(); });
}

// Ends the visit. Everything that could still call back, such as tweens, waits, the clock and the
// countdown, is stopped before the result is reported.
void GameWaterSlide::gotrophies()
{
    tween::killAll();
    stopTutorials();
    if (round().oclock) {
        round().oclock->stop();
    }
    _data->audio_sfx_ex15_happyokki()->stop();
    if (round().clock) {
        round().clock->stop();
    }
    _idle.cancel();
    round().nodeGame->block()->setVisible(true);
    round().waits.cancelAll();
    // At most two trophies are reported, even for three right answers.
    finishChallenge(static_cast<int>(std::min<std::uint32_t>(round().numTrophies, 2)));
}

// --- The frame: the board clock and the idle countdowns ---

void GameWaterSlide::update(double elapsed)
{
    unit12::KidoraScene::update(elapsed);
    if (_round != nullptr) {
        // Decided before the delays advance, so a frame in which the script speaks doesn't count
        // as idle.
        _idle.hold(_round->script && _round->script->playing());  // Speaking is no idle time.
    }
    _delays.advance(elapsed);
    // Tested again, because a delay that has just run may have dropped the round.
    if (_round != nullptr) {
        _round->waits.advance(elapsed);
    }
    if (_round != nullptr && _round->clock && _round->clock->running()) {
        auto& clock = *_round->clock;
        clock.advance(elapsed);
        if (_round->oclock) {
            _round->oclock->show(clock);
        }
        if (clock.ended()) {
            timeOut();
        }
    }
}

// --- Buttons ---

void GameWaterSlide::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::core::Node* node = event.node();
    if (node == nullptr || leaving()) {
        return;
    }
    if (_round == nullptr) {
        // The level selection: a level, or back to the hub. From a pick on, the flow takes no
        // second way out while the fade and the load run.
        if (!_flow || !_flow->selecting() || _flow->press(*node)) {
            return;
        }
        if (_selectionButtons && node == _selectionButtons->back().get()) {
            // Closed at once, so that a second press can't ask for the hub again.
            _selectionButtons->back()->setTouchable(false);
            tween::killAll();
            _flow->home();
        }
        return;
    }
    Round& r = round();
    if (node == r.commonLayout->skip_top_left().get()) {
        // A press of skip after the tutorial has ended does nothing.
        if (r.tutorialRunning) {
            endTutorialGame(true);
        }
    } else if (node == r.commonLayout->back().get()) {
        if (_flow) {
            _flow->back();  // Under a blank that fades in, then the level selection again.
        }
    } else if (node == r.commonLayout->help().get()) {
        // Closed until the demonstration ends, so that it isn't started twice.
        r.commonLayout->help()->setTouchable(false);
        shared::stopMedia(media::kVoices);
        if (onBoard()) {
            if (r.oclock) {
                r.oclock->stop();
            }
            helpTutorialGame();
        } else {
            helpTutorial();
        }
    } else if (node == r.nodeGame->semaphore()->btn_semaphore_tutorial().get()) {
        tutorialSemaphore();
    } else if (node == r.nodeGame->semaphore()->btn_semaphore().get()) {
        test();
    }
}

// Ends any demonstration and opens the help and the light again. Callers that want either closed
// must do so after this call, as `test()` and `helpTutorial()` do.
void GameWaterSlide::stopTutorials()
{
    if (_round == nullptr || !_round->nodeGame) {
        return;
    }
    round().commonLayout->help()->setTouchable(true);
    // A stopped script may leave the cards halfway through a demonstration, so they are reset
    // around the current answer. Without a script the splits just return to their places on the
    // cards.
    if (round().script->playing()) {
        round().script->stop();
        for (int k = 1; k <= 3; ++k) {
            letter(k).resetLetter(static_cast<int>(round().aliensSelect));
        }
    } else {
        for (int k = 1; k <= 3; ++k) {
            letter(k).boats()->setPosition(0, 0);
        }
    }
    round().nodeGame->semaphore()->setTouchable(true);
}

// --- Tutorials, prompts and demonstrations ---

void GameWaterSlide::tutorialActivity()
{
    round().tutorialRunning = true;
    round().commonLayout->setMode(CommonLayout::MODE_SKIP_TOP_LEFT);
    // Over everything, so that skip can be pressed while the tour plays.
    setNodeIndex(*round().commonLayout, nodeCount() - 1);
    _data->audio_sfx_ex51_greenlight()->setVolume(kQuietVolume);
    round().nodeGame->semaphore()->btn_semaphore_tutorial()->setTouchable(false);
    for (int k = 1; k <= 3; ++k) {
        letter(k).setTouchable(false);
    }
    round().nodeGame->pulpo()->setState(WaterSlideData::SEQUENCE_PULPO_STATE_WAITING, -1);
    round().arrayLetter = {};
    ladder().showAliens(3);
    letter(1).showBoats(4, 0);
    letter(2).showBoats(3, 0, true);
    letter(3).showBoats(2, 0);
    round().nodeGame->txt()->setText("3");
    round().script = base::make<common::Script>(this, round().commonLayout);
    auto& s = fresh();
    const auto card = round().nodeGame->letter_2();
    const auto split = letter(2).boats();
    const auto steps = round().nodeGame->ladder_1();
    s.wait(1);
    s.async().audio(_data->audio_vo_ex42_thereare3martians()).wait(0.5);
    s.blink(steps, 4).wait(2);
    s.handPosition(kHandInX, kHandInY).handVisible();
    s.async()
        .audio(_data->audio_vo_ex42_howshouldtheyseparate())
        .handMove(static_cast<int>(card->x()), static_cast<int>(card->y()), 1)
        .wait(1.4);
    s.async().handMove(kTopX, kTopY, 1).move(split, -630, -60, 1).wait(1.2);
    s.handInvisible().call([this] { letter(2).result(true); }).wait(0.8);
    // Two seats on the left and one on the right, silent because the tour has its own line for the
    // split.
    s.async().audio(_data->audio_mvo_ex46_2and1()).call([this] { boat().showBoat(3, "dos", "uno", nullptr); }).wait(1);
    s.blink(round().nodeGame->boat(), 5).wait(0.8);
    if (_level == 1) {
        // The hand carries the three martians from the ladder into the rafts.
        struct Carry {
            int martian;
            int reachY;
            double reach;
            double reachBlock;
            int toX;
            int offsetX;
            double carry;
            double carryBlock;
            bool left;
        };
        // Martians 3 and 2 go to the left raft and 1 to the right, which makes two and one. Each
        // reach is followed by a wait longer than the move, so the hand arrives before the martian
        // leaves.
        constexpr std::array<Carry, 3> kCarries{{
            {3, 392, 1, 1.6, kLeftRaftX, -114, 1, 1, true},
            {2, 326, 0.8, 1.4, kLeftRaftX, -114, 0.8, 0.9, true},
            {1, 252, 0.6, 1.4, kRightRaftX, 114, 0.8, 0.9, false},
        }};
        s.handPosition(117, kHandInY);
        bool shown = false;
        for (const Carry& c : kCarries) {
            auto martian = ladder().martian(c.martian);
            // To the front of the ladder, so the carried martian passes over the others.
            s.call([this, martian] { ladder().setNodeIndex(*martian, ladder().nodeCount() - 1); });
            if (!shown) {
                s.handVisible();
                shown = true;
            }
            s.async().handMove(115, c.reachY, c.reach).wait(c.reachBlock);
            s.async().handMove(c.toX, kRaftY, c.carry).move(martian, c.offsetX, -360, c.carry).wait(c.carryBlock);
            s.call([this, martian, left = c.left] {
                // The martian shrinks away first and its seat is filled when it is gone, so it
                // isn't seen in two places.
                tween::to(martian, 0.4, {.scale = 0, .alpha = 1})
                    .ease(tween::ease::expoOut)
                    .onComplete(this, [this, martian, left] {
                        martian->setVisible(false);
                        left ? boat().colocatedAlien_boat_2() : boat().colocatedAlien_boat_1();
                    });
            });
        }
        s.handInvisible();
    }
    s.handPosition(kRightRaftX, kAboveRaftY).handVisible();
    s.async().audio(_data->audio_vo_ex42_taponthetrafficlighttocheck()).handMove(kLightX, kLightY, 1, true).wait(0.5);
    s.handInvisible();
    // On the other levels no martian is carried: the ladder empties and the seats fill in one
    // step.
    if (_level != 1) {
        s.call([this] { ladder().hideAlinesTutorial(); }).wait(1);
        s.call([this] {
            boat().colocatedAlien_boat_2();
            boat().colocatedAlien_boat_2();
            boat().colocatedAlien_boat_1();
        });
    }
    s.wait(1);
    s.async().audio(_data->audio_sfx_ex51_greenlight()).wait(1.5);
    s.call([this] {
        setLights(true);
        boat().moveBoat(true);
    });
    // Longer than the ride's 2.9 s, so the script still plays when the rafts land, which
    // `endMoveTutorial()` requires for its splash.
    s.wait(5.2);
    s.onFinish([this] { endTutorialGame(true); });
    s.play();
}

void GameWaterSlide::endMoveTutorial()
{
    // A tour that has been skipped gets no splash.
    if (!round().tutorialRunning || !round().script->playing()) {
        return;
    }
    auto splash = round().nodeGame->animationfail()->splash_water_fx();
    splash->setVisible(true);
    splash->seekAndPlay(1);
}

void GameWaterSlide::tutorialGame()
{
    round().tutorialRunning = true;
    round().commonLayout->setMode(CommonLayout::MODE_SKIP_TOP_LEFT);
    setNodeIndex(*round().commonLayout, nodeCount() - 1);
    round().nodeGame->setTouchable(false);
    // Deals the real question before the tour, so the cards the hand points at are the ones the
    // child will use. The question that this begins to speak is replaced by the tour's script.
    properties();
    auto& s = fresh();
    const auto card = round().nodeGame->letter_2();
    s.wait(1);
    s.async().audio(_data->audio_vo_gm27_seethemartians()).blink(round().nodeGame->ladder_1(), 3).wait(2);
    s.handPosition(kHandInX, kHandInY).handVisible();
    s.async()
        .audio(_data->audio_vo_gm27_howshouldtheyseparatedrag())
        .handMove(static_cast<int>(card->x()), static_cast<int>(card->y()), 1)
        .wait(2.4);
    s.handMove(kLeftRaftX, kRaftY, 1.5).wait(1.6);
    s.async().audio(_data->audio_vo_gm27_taponthetrafficlighttocheck()).handMove(kLightX, kLightY, 1, true).wait();
    s.onFinish([this] { endTutorialGame(true); });
    s.play();
}

// Puts the slide back after a demonstration. `start` is true after the opening tour, played or
// skipped, when the first question has to begin, and false after the board's help, when the
// question in play goes on.
void GameWaterSlide::endTutorialGame(bool start)
{
    round().tutorialRunning = false;
    round().nodeGame->semaphore()->btn_semaphore_tutorial()->setTouchable(true);
    for (int k = 1; k <= 3; ++k) {
        letter(k).setTouchable(true);
    }
    round().script->stop();
    for (int k = 1; k <= 3; ++k) {
        letter(k).resetLetter(0);
    }
    // Also ends a tutorial ride that is still under way when the child skips.
    boat().resetBoats();
    changeBoatPosition(false);
    setLights(false);
    round().nodeGame->ladder_1()->setVisible(true);
    if (!start) {
        // The help put every card home and emptied the rafts: nothing is left to test.
        round().aliensSelect = 0;
        round().nodeGame->semaphore()->btn_semaphore()->setTouchable(false);
        ladder().resetAliens(false);
        ladder().setTouchable(false);
    }
    if (onBoard()) {
        ++record().boardTutorials;
        round().nodeGame->setTouchable(true);
        round().commonLayout->setMode(CommonLayout::MODE_HELP);
        if (start) {
            round().nodeGame->block()->setVisible(false);
            // The tour replaced the spoken question, so it is said now; the clock starts when it
            // ends.
            audioTxt(martians(), false);
        }
        return;
    }
    record().toured.at(std::clamp<std::uint32_t>(_level, 1, 3) - 1) = true;
    round().nodeGame->setTouchable(true);
    // Replaces the tour's example with the level's first real question.
    properties();
    round().commonLayout->setMode(CommonLayout::MODE_BACK_HELP);
}

void GameWaterSlide::showIddleGame()
{
    // On the board this stops the clock as well, so the prompt takes none of the child's time; the
    // prompt's end starts both again.
    resetTime(false);
    if (onBoard()) {
        idleGame();
    } else {
        idleActivity();
    }
}

void GameWaterSlide::idleGame()
{
    // Makes the countdown quiet for the rest of the visit.
    round().idlePlayed = true;
    if (round().oclock) {
        round().oclock->stop();
    }
    auto& s = fresh();
    s.handPosition(107, 220).handVisible().wait(0.5);
    s.async().audio(_data->audio_vo_gm28_moveyouranswertothetop()).handMove(386, 220, 1).wait(4);
    s.async().audio(_data->audio_vo_ex42_taponthetrafficlighttocheck()).handMove(kLightX, kLightY, 1, true).wait(0.6);
    s.handInvisible().wait(2);
    s.onFinish([this] { resetTime(); });
    s.play();
}

void GameWaterSlide::idleActivity()
{
    const std::uint32_t prompt = _numIddleActivity;
    // Goes round the three prompts: 1 is followed by 2, 2 by 3, and 3 by 1.
    _numIddleActivity = prompt % 3 + 1;
    auto& s = fresh();
    // The light can be pressed while an answer is at the top, so this tells whether one is there.
    const bool answered = round().nodeGame->semaphore()->btn_semaphore()->touchable();
    // The first prompt shows how to move a card. With a card already up it points at the light
    // instead, as the second does, and the third shows the way back.
    if (prompt == 1 && !answered) {
        const auto split = letter(2).boats();
        const auto card = round().nodeGame->letter_2();
        s.handPosition(kHandInX, kHandInY).handVisible();
        s.async()
            .audio(_data->audio_vo_ex44_moveananswercard())
            .handMove(static_cast<int>(card->x()), static_cast<int>(card->y()), 1)
            .wait(1.4);
        s.async().handMove(kHalfwayX, kTopY, 0.7).move(split, -360, -60, 0.7).wait(1.2);
        // The split returns to its card, since this is a hint and not an answer.
        s.async().handInvisible().move(split, 0, 0, 0.6).wait(2);
    } else if (prompt <= 2) {
        s.handPosition(kRightRaftX, kAboveRaftY).handVisible();
        s.async()
            .audio(_data->audio_vo_ex42_taponthetrafficlighttocheck())
            .handMove(kLightX, kLightY, 1, true)
            .wait(0.6);
        s.handInvisible().wait(prompt == 1 ? 2.2 : 3);
    } else {
        s.async().audio(_data->audio_vo_ex26_tapthisbuttontogoback()).blink(round().commonLayout->back(), 4).wait(3);
    }
    s.onFinish([this] { resetTime(); });
    s.play();
}

void GameWaterSlide::helpTutorial()
{
    stopTutorials();
    // After `stopTutorials()`, which has just opened it.
    round().commonLayout->help()->setTouchable(false);
    resetTime(false);
    // The first card still at the dock, from the top; its split is shown going up halfway to the
    // slide, level with the rafts.
    int chosen = 0;
    // The middle card is preferred, then the first, then the third.
    for (int k : {2, 1, 3}) {
        if (!letter(k).getStatusBoat()) {
            chosen = k;
            break;
        }
    }
    // No card is left to demonstrate with, so the help is opened again and nothing plays.
    if (chosen == 0) {
        round().commonLayout->help()->setTouchable(true);
        return;
    }
    const auto& node = chosen == 1   ? round().nodeGame->letter_1()
                       : chosen == 2 ? round().nodeGame->letter_2()
                                     : round().nodeGame->letter_3();
    const auto split = letter(chosen).boats();
    // The split moves relative to its card, so the card's own height is taken off: a card at 300
    // needs 171 - 300 = -129.
    const int toY = kHalfwayY - static_cast<int>(node->y());
    auto& s = fresh();
    s.handPosition(kHandInX, kHandInY).handVisible();
    s.async()
        .audio(_data->audio_vo_ex43_moveyouranswer())
        .handMove(static_cast<int>(node->x()), static_cast<int>(node->y()), 1)
        .wait(1.4);
    s.async().handMove(kHalfwayX, kTopY, 0.7).move(split, kHalfwayShift, toY, 0.7).wait(1.2);
    s.async().move(split, 0, 0, 0.6).audio(_data->audio_vo_ex43_tothetop()).handMove(kTopX, kTopY, 0.5).wait(1.8);
    s.async().audio(_data->audio_vo_ex43_thetapthetrafficlight()).handMove(kLightX, kLightY, 1, true).wait(0.6);
    s.handInvisible().wait(2.2);
    s.onFinish([this] {
        round().commonLayout->help()->setTouchable(true);
        resetTime();
    });
    s.play();
}

// The board's help. Its end clears the answer and sends the cards home through
// `endTutorialGame(false)`, so the child goes on with the same question and an empty slide.
void GameWaterSlide::helpTutorialGame()
{
    stopTutorials();
    round().commonLayout->help()->setTouchable(false);
    resetTime(false);
    const auto card = round().nodeGame->letter_2();
    auto& s = fresh();
    s.handPosition(kHandInX, kHandInY).handVisible();
    s.async()
        .audio(_data->audio_vo_gm28_moveyouranswertothetop())
        .handMove(static_cast<int>(card->x()), static_cast<int>(card->y()), 1)
        .wait(2.4);
    s.handMove(kLeftRaftX, kRaftY, 1.5).wait(1.6);
    s.async()
        .audio(_data->audio_vo_gm28_thetapthetrafficlighttocheckit())
        .handMove(kLightX, kLightY, 1, true)
        .wait(2.2);
    s.onFinish([this] {
        round().commonLayout->help()->setTouchable(true);
        resetTime();
        endTutorialGame(false);
    });
    s.play();
}

// Answers a press of the light's tutorial button by showing how a card is moved. The light stays
// closed and the clock stopped until the hand is done.
void GameWaterSlide::tutorialSemaphore()
{
    shared::stopMedia(media::kVoices);
    round().script->stop();
    stopWaits();
    stopTutorials();
    // After `stopTutorials()`, which opens the light.
    round().nodeGame->semaphore()->setTouchable(false);
    resetTime(false);
    if (round().oclock) {
        round().oclock->stop();
    }
    const auto split = letter(2).boats();
    const auto card = round().nodeGame->letter_2();
    auto& s = fresh();
    s.handPosition(kHandInX, kHandInY).handVisible();
    s.async()
        .audio(_data->audio_vo_ex48_moveyouranswercard())
        .handMove(static_cast<int>(card->x()), static_cast<int>(card->y()), 1)
        .wait(1.4);
    s.async().handMove(kHalfwayX, kTopY, 0.7).move(split, -360, -60, 0.7).wait(1.2);
    s.async().handInvisible().move(split, 0, 0, 0.6).wait(1.8);
    s.onFinish([this] {
        resetTime();
        round().nodeGame->semaphore()->setTouchable(true);
    });
    s.play();
}

// --- Leaving ---

void GameWaterSlide::beforeLeaving()
{
    _idle.cancel();
    _delays.cancelAll();
    if (_round != nullptr && _round->script) {
        _round->script->stop(true, false);
    }
}

void GameWaterSlide::onDispose()
{
    // Stopped while the round and its layout still exist, since the script works on their nodes.
    if (_round != nullptr && _round->script) {
        _round->script->stop(true, false);
    }
    if (_flow) {
        _flow->close();
    }
    // Destroys the board's round while the scene is still whole: its destructor cancels the
    // scene's countdown and clears `_round`.
    _visit = nullptr;
    _selectionButtons = nullptr;
    unit12::KidoraScene::onDispose();
}

}  // namespace units::unit12::rides::waterslide
