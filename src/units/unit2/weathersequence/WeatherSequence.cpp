/*
 * Runs the game scene: a level is picked, then picture blocks hanging from balloons are dragged
 * into the slots of a bridge that a character crosses. GameFlow owns the Stage of the game being
 * played, and _stage is a bare pointer to it that the stage's destructor clears. One story runs
 * from moveBridge through the walk in, startStory and judge to the crossing, takeLantern and
 * endStory, which calls moveBridge again. Tween ends, _delays, sequence events and finished voice
 * lines link these steps. _course holds the progress and _hedge the time; lessons share the path
 * but place their blocks through carry.
 */
#include "units/unit2/weathersequence/WeatherSequence.h"

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "kidora/Kidora.h"
#include "render/Canvas.h"
#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/Blink.h"
#include "units/unit2/weathersequence/Balloon.h"
#include "units/unit2/weathersequence/Prompts.h"
#include "units/unit2/weathersequence/StoryMedia.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/GpuDisplayObjectNode.h"
#include "velbric/ui/Label.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit2::weathersequence {

using base::make;
using base::Ref;
using shared::game::GameFlow;
using velbric::assets::Audio;
using velbric::assets::AudioEvent;
using velbric::assets::AudioManager;
using velbric::assets::AudioType;
using velbric::assets::SequenceEvent;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::math::MathUtil;
using velbric::ui::Button;
using velbric::ui::SequenceNode;

namespace {

constexpr double kMusicVolume = 0.1;
constexpr double kChooseLevelPrompt = 3;  // "tap level one" after "choose a level" begins
constexpr double kHelpOfferAfter = 1;     // "Mippo's friends need help" after the loading screen
constexpr double kBridgeAfter = 1;        // from the game start to the platforms' slide
constexpr double kPlatformSlide = 2;
using units::shared::common::FadeBlink;
/// The lantern fades in, out and in again, 0.1 s a leg, five legs.
constexpr FadeBlink kLanternBlink{.leg = 0.1, .legs = 5, .from = 0, .to = 1};
/// The help button, a second after it comes, fades in and out in five legs of 0.3 s.
constexpr FadeBlink kHelpBlink{.leg = 0.3, .legs = 5, .to = 1, .delay = 1};
/// An area's flash swings to alpha 0.3 and back, 0.5 s a leg and 0.1 s still between, until stopped.
constexpr FadeBlink kAreaFlash{.leg = 0.5, .legs = -1, .to = 0.3, .pause = 0.1};
/// The lantern and the counter, when the lanterns are to be collected: six blinks, 0.1 s a leg.
constexpr FadeBlink kCollectBlink{.leg = 0.1, .legs = 12};
/// The timer at the end of the game: two blinks, 0.1 s a leg; when a hedge is too high, two to 0.3.
constexpr FadeBlink kTimerBlink{.leg = 0.1, .legs = 4};
constexpr FadeBlink kTimerDim{.leg = 0.1, .legs = 4, .to = 0.3};
constexpr double kSlotFade = 0.5;
constexpr double kCounterFade = 0.4;
constexpr double kHedgeMove = 0.4;
constexpr int kHelpErrors = 3;
constexpr double kShamRise = 0.5;  // the round-1 help's hedge shooting up, to this height
constexpr float kShamRiseTo = 30;  // what the help's wrong picture in later rounds costs, for show
constexpr double kBlockFade = 0.3;
constexpr double kPlaceSlide = 0.5;
constexpr double kTakeAgainAfterJudging = 3;
constexpr double kFallDelayMin = 0.3;
constexpr double kFallDelayMax = 0.6;
constexpr double kFall = 0.4;
constexpr float kFallTo = 860;
constexpr double kFlickSeconds = 0.2;
constexpr float kFlickDistance = 100;
constexpr double kWalkOffPause = 1.5;
constexpr float kWalkOffEnd = 800;
constexpr float kCrossingEnd = 830;
constexpr double kPraiseAfter = 1;
constexpr double kNameAfterFindThis = 2;
constexpr double kIdleAfterQuestion = 5;
constexpr float kHedgeOverflow = HedgeClock::kOverflow;
constexpr float kStageWidth = 1024;
constexpr float kStageHeight = 768;
constexpr int kFootstepsQuietFor = 3;  // Okki's steps are softer
constexpr double kStepsVolume = 0.5;
constexpr double kOkkiStepsVolume = 0.2;
constexpr double kDrakkoCompleteVolume = 0.3;
constexpr float kDropLeft = 145;
constexpr float kDropTop = 110;
constexpr float kCharacterStart = -80;

constexpr std::array<std::string_view, 4> kNames{"mippo", "drakko", "bommi", "okki"};
constexpr std::array<std::string_view, 3> kHedgeNames{"flowers", "leaves", "snow"};

// A cubic Bezier curve from start (t = 0) to hover (t = 1), pulled towards the two bends on the
// way. At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8.
Spot bezier(const FlightPath& p, double t)
{
    const double u = 1 - t;
    const auto at = [&](float a, float b, float c, float d) {
        return static_cast<float>(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d);
    };
    return {at(p.start.x, p.bend1.x, p.bend2.x, p.hover.x), at(p.start.y, p.bend1.y, p.bend2.y, p.hover.y)};
}

// Quick at first, then slowing down: t = 0.5 already gives 1 - 0.25 = 0.75. t must stay between 0
// and 1, because past 1 the value falls again.
double easeOut(double t)
{
    return 1 - (1 - t) * (1 - t);
}

// A tag that yields no group throws here with the tag in the message, so buildGame stops at once
// and the later code can use the stage's groups without testing them.
Ref<NodeGroup> groupByTag(const NodeGroup& root, std::string_view tag)
{
    auto node = base::cast<NodeGroup>(root.getNodeByTag(tag));
    if (!node) {
        throw base::Error("WeatherSequence.layout()", "no group tagged", std::string(tag));
    }
    return node;
}

Ref<Node> nodeByTag(const NodeGroup& root, std::string_view tag)
{
    auto node = root.getNodeByTag(tag);
    if (!node) {
        throw base::Error("WeatherSequence.layout()", "no node tagged", std::string(tag));
    }
    return node;
}

}  // namespace

// The place follows from age alone, in three phases: the eased curve to the hover point, the wait
// there, and an eased straight line to the exit. Nothing is stored between frames, so a block put
// down in mid-air returns to wherever its path has got to by then.
Spot FlyingBlock::pathPoint() const
{
    if (age < kFlightSeconds) {
        return bezier(path, easeOut(age / kFlightSeconds));
    }
    // Negative or zero while the block still hovers. With a hover of 5 s it turns positive once
    // age passes kFlightSeconds + 5.
    const double leaving = age - kFlightSeconds - hover;
    if (leaving <= 0) {
        return path.hover;
    }
    const double t = easeOut(std::min(1.0, leaving / kExitSeconds));
    return {static_cast<float>(path.hover.x + (path.exit.x - path.hover.x) * t),
            static_cast<float>(path.hover.y + (path.exit.y - path.hover.y) * t)};
}

bool FlyingBlock::pathOver() const
{
    return age >= kFlightSeconds + hover + kExitSeconds;
}

WeatherSequence::WeatherSequence() : unit2::KidoraScene(make<WeatherSequenceData>())
{
    // The base class was handed the data object as it was made, so it is fetched back here under
    // its own type for the typed getters.
    _data = Ref<WeatherSequenceData>(dynamic_cast<WeatherSequenceData*>(sceneData()));
    auto& d = *_data;
    GameFlow::Setup setup{.selection = {.firstPrompt = kChooseLevelPrompt,
                                        .everyPrompt = 3600,
                                        .clock = shared::game::LevelSelection::PromptClock::FromPrompt},
                          .pickWait = 0,
                          .fadeOut = 0.01,
                          // The first level of the visit loads the game behind the loading screen.
                          .loadingScreen = true,
                          .loadOnce = true,
                          .freshPrompts = true,
                          .stops = shared::media::kScreen | shared::media::kTweens | shared::media::kVideos};
    setup.selection.invitation = d.audio_vo_wb_wanttoplayagame();
    setup.selection.chooseLevel = d.audio_vo_wb_choosealevel();
    setup.selection.prompts.push_back({.line = d.audio_vo_wb_chooselevel1(), .level = 1});
    setup.pickLines = {d.audio_vo_level_1(), d.audio_vo_level_2(), d.audio_vo_level_3()};
    // The flow calls back into the scene: selector builds the level selection, picked prepares the
    // course and the hedge, and play hands over a built stage. buildGame uses _hedge, so picked
    // has to run before play.
    _flow = std::make_unique<GameFlow>(*this, d, _delays, std::move(setup),
                                       GameFlow::Game{.selector = [this] { return makeSelector(); },
                                                      .picked = [this](int level) { picked(level); },
                                                      .play =
                                                          [this](int /*level*/) {
                                                              // The offer of help is spoken at the first level
                                                              // played in this scene and not at later ones, since
                                                              // the flag stays set.
                                                              if (!_loaded) {
                                                                  _loaded = true;
                                                                  say(_data->audio_vo_wb_mippofriendsneedhelp(),
                                                                      kHelpOfferAfter);
                                                              }
                                                              auto stage = std::make_unique<Stage>(*this);
                                                              // buildGame works through _stage, so the pointer is
                                                              // set while the new stage is still held here, before
                                                              // it passes to the flow.
                                                              _stage = stage.get();
                                                              buildGame();
                                                              return stage;
                                                          }});
}

void WeatherSequence::onAddedToStage()
{
    unit2::KidoraScene::onAddedToStage();
    commonData().loadResources();
    _flow->showSelection();
}

void WeatherSequence::onDispose()
{
    // The flow goes before the base is disposed of, because the stage it owns stops sounds through
    // _data and moves its blocks into _gone as it is destroyed.
    _flow->close();
    _flow = nullptr;
    unit2::KidoraScene::onDispose();
}

// An unknown id throws instead of returning null, so callers play the result without a test, and
// an id put together wrongly from names shows up with its text.
Ref<Audio> WeatherSequence::audio(std::string_view id) const
{
    auto found = base::cast<Audio>(_data->getAudioById(id));
    if (!found) {
        throw base::NullReference("WeatherSequence.audio(): no sound - " + std::string(id));
    }
    return found;
}

// A delayed line waits in _delays and so moves on with update(). The lambda copies the Ref, which
// keeps the sound alive until then.
void WeatherSequence::say(const Ref<Audio>& line, double delay)
{
    if (delay > 0) {
        _delays.after(delay, [line] { line->play(); });
    } else {
        line->play();
    }
}

void WeatherSequence::sayRotating(shared::game::VoiceRotation& rotation, const std::vector<std::string_view>& lines,
                                  bool whenQuiet)
{
    // Returning before the draw leaves the rotation where it was, so a line that was held back is
    // not used up. The rotation counts from 1, hence n - 1 below.
    if (whenQuiet && AudioManager::playing(AudioType::VOICE)) {
        return;
    }
    const int n = rotation.next(static_cast<int>(lines.size()));
    audio(lines[static_cast<std::size_t>(n - 1)])->play();
}

// --- The level selection ----------------------------------------------------------------------

GameFlow::Selector WeatherSequence::makeSelector()
{
    // The selection's own pictures and lines; the rest of the game loads at the first level.
    auto& d = *_data;
    d.animation_img_selection_level()->loadResources();
    for (const auto& line : {d.audio_click_audio(), d.audio_vo_wb_wanttoplayagame(), d.audio_vo_wb_choosealevel(),
                             d.audio_vo_wb_chooselevel1(), d.audio_vo_level_1(), d.audio_vo_level_2(),
                             d.audio_vo_level_3(), d.audio_music_weatherballoons()}) {
        line->loadResources();
    }
    auto music = _data->audio_music_weatherballoons();
    // The loop may still be playing from an earlier selection; it is stopped first and started
    // afresh at the low background volume.
    music->stop();
    music->setVolume(kMusicVolume);
    music->play(-1);
    auto selector = base::cast<NodeGroup>(Ref<Node>(_data->layout_levelselector()));
    int n = 0;
    std::vector<Ref<Node>> levels;
    for (auto& node : selector->getNodesByClass<Button>()) {
        auto button = base::cast<Button>(node);
        // Tags run button1, button2 and so on in the order in which the layout lists its buttons,
        // and the same order goes to the flow as the list of levels.
        button->setTag("button" + std::to_string(++n));
        button->setActionListener(this);
        levels.emplace_back(button);
    }
    auto home = commonData().layout_home();
    for (auto& node : home->getNodesByClass<Button>()) {
        base::cast<Button>(node)->setActionListener(this);
    }
    return {.layout = selector, .levels = std::move(levels), .above = home};
}

void WeatherSequence::picked(int level)
{
    stopIdle();
    // The level is chosen first, because characterAtlas below asks the course which character the
    // current round has. The two rotations start over here, not in startGame, so their lines keep
    // rotating when a game is restarted within the level.
    _course.chooseLevel(level);
    _hedge = std::make_unique<HedgeClock>(level);
    characterAtlas().loadResources();
    _warnings.reset();
    _gameOverLines.reset();
}

void WeatherSequence::onLoadComplete()
{
    _flow->loaded();
}

void WeatherSequence::onActionEvent(const velbric::ui::ActionEvent& event)
{
    stopIdle();
    const std::string_view tag = event.button()->tag();
    // The flow gets the press first, and what it does not take is told apart by tag. Help and skip
    // change the course before startGame, since buildGame reads from the course which lesson or
    // round to set up.
    if (_flow->press(*event.button())) {
        return;
    }
    if (tag == commonData().tag_common_home()) {
        _flow->home();
    } else if (tag == commonData().tag_common_back()) {
        _flow->back();
    } else if (tag == commonData().tag_common_help()) {
        _course.startHelp();
        startGame();
    } else if (tag == commonData().tag_common_skip()) {
        _course.skip();
        startGame();
    }
}

// --- Starting and clearing a game ---------------------------------------------------------------

void WeatherSequence::startGame()
{
    // Play starts afresh within the level: the game so far goes with its stage.
    auto stage = std::make_unique<Stage>(*this);
    // Kept for a comparison only: if no level plays, the flow may already have destroyed the stage
    // it was given, so the pointer must not be followed until the flow is known to hold it. _stage
    // is set after restart because the old stage's destructor clears it.
    Stage* fresh = stage.get();
    _flow->restart(std::move(stage));
    if (_flow->level<Stage>() != fresh) {
        return;  // no level plays
    }
    _stage = fresh;
    buildGame();
}

// Fills a new stage for the point _course has reached: it resets the hedge, looks up the layout's
// nodes by tag, hides the templates that are later duplicated, brings in the buttons and schedules
// moveBridge. _stage and _hedge must be set beforehand.
void WeatherSequence::buildGame()
{
    _tallied = false;
    _course.gameStart();
    _hedge->newGame();
    // A lesson works on a hedge kept apart from the game's own, so whatever it does to the height
    // is gone when a game in play brings the real one back.
    if (_course.guided()) {
        _hedge->setAside();
    } else {
        _hedge->bringBack();
    }
    _stage->poses.set(Pose::Idle);

    _stage->layout = base::cast<NodeGroup>(Ref<Node>(_data->layout_game()));
    addNode(_stage->layout);
    auto back = commonData().layout_back();
    addNode(back);
    for (auto& node : back->getNodesByClass<Button>()) {
        base::cast<Button>(node)->setActionListener(this);
    }
    _stage->work = groupByTag(*_stage->layout, WeatherSequenceData::TAG_WORKGROUP);
    _stage->characters = groupByTag(*_stage->layout, WeatherSequenceData::TAG_CHARACTERS);
    _stage->areaGroup = groupByTag(*_stage->layout, WeatherSequenceData::TAG_AREAGROUP);
    _stage->lantern = groupByTag(*_stage->layout, WeatherSequenceData::TAG_LANTERN);
    _stage->counter = groupByTag(*_stage->layout, WeatherSequenceData::TAG_COUNTER);
    _stage->label = base::cast<velbric::ui::Label>(nodeByTag(*_stage->layout, WeatherSequenceData::TAG_LABEL));
    _stage->timer = groupByTag(*_stage->layout, WeatherSequenceData::TAG_TIMER_ELEMENTS);
    _stage->tally = groupByTag(*_stage->layout, WeatherSequenceData::TAG_TALLY);
    _stage->catalogue = groupByTag(*_stage->layout, WeatherSequenceData::TAG_SEQUENCE);
    _stage->areaTemplate = groupByTag(*_stage->layout, WeatherSequenceData::TAG_AREA);
    _stage->balloonTemplate = nodeByTag(*_stage->layout, WeatherSequenceData::TAG_BALLOON);
    _stage->blockTemplate = nodeByTag(*_stage->layout, WeatherSequenceData::TAG_BLOCK);
    _stage->lampsTemplate = groupByTag(*_stage->layout, WeatherSequenceData::TAG_LAMPS);
    _stage->platformLeft = nodeByTag(*_stage->layout, WeatherSequenceData::TAG_PLATFORM_LEFT);
    _stage->platformRight = nodeByTag(*_stage->layout, WeatherSequenceData::TAG_PLATFORM_RIGHT);
    // storyCount(5) reads the group at index 4, so the catalogue needs at least five groups.
    if (!_stage->label || _stage->catalogue->nodeCount() < 5) {
        throw base::Error("WeatherSequence.startGame()", "layout lacks", "the counter's label or the stories");
    }
    // The four numbers are the counts of stories with two, three, four and five pictures.
    // storyCount gives 0 without a catalogue, so the plan can be made only after the lookup above.
    _stage->plan = std::make_unique<BlockPlan>(std::array{storyCount(2), storyCount(3), storyCount(4), storyCount(5)});
    for (const Ref<Node>& hidden :
         {Ref<Node>(_stage->catalogue), Ref<Node>(_stage->areaTemplate), _stage->balloonTemplate}) {
        hidden->setVisible(false);
    }
    _stage->counter->setAlpha(0);
    _stage->lantern->setAlpha(0);
    _stage->platformLeft->setX(kLeftPlatformAway);
    _stage->platformRight->setX(kRightPlatformAway);
    // Every strip starts out clear; moveBridge shows the one that fits the round's hedge and the
    // length of the bridge.
    for (int kind = 0; kind < _stage->timer->nodeCount(); ++kind) {
        auto& strips = static_cast<NodeGroup&>(_stage->timer->getNodeAt(kind));
        for (int j = 0; j < strips.nodeCount(); ++j) {
            strips.getNodeAt(j).setAlpha(0);
        }
    }
    _stage->timer->setY(_hedge->position());
    _stage->label->setText(std::to_string(_course.lanterns()));
    // The bridge waits 0 s in the tutorial of level 1 and 1 s in other lessons; in play the value
    // is replaced by 3 s below.
    double bridgeAfter = _course.tutorialStep() > 0 && _course.level() == 1 ? 0 : kBridgeAfter;
    if (!_course.guided()) {
        // In play the help button blinks in, and the bridge waits for the offer of help.
        _stage->helpButton = commonData().layout_help();
        _stage->helpButton->setAlpha(0);
        _stage->helpButton->setTouchable(false);
        addNode(_stage->helpButton);
        for (auto& node : _stage->helpButton->getNodesByClass<Button>()) {
            base::cast<Button>(node)->setActionListener(this);
        }
        auto help = _stage->helpButton;
        // The button takes touches only after the blink, about 1 + 5 x 0.3 = 2.5 s, which is
        // before the bridge starts to move at 3 s. The lambda holds its own Ref to the button.
        kHelpBlink.play(*help).onComplete(this, [help] {
            help->setAlpha(1);
            help->setTouchable(true);
        });
        _data->audio_vo_sm_needhelp()->play();
        bridgeAfter = 3;
    }
    if ((_course.tutorialStep() > 0 && _course.level() > 1) || _course.helpStep() > 0) {
        // The tutorial of levels 2 and 3 and the help can be skipped: the button comes after a second.
        auto skip = commonData().layout_skip();
        // Clear and untouchable until it has faded in fully, 1 + 0.4 = 1.4 s after the game is
        // built, so it cannot be pressed while it is still unseen.
        skip->setAlpha(0);
        skip->setTouchable(false);
        addNode(skip);
        for (auto& node : skip->getNodesByClass<Button>()) {
            base::cast<Button>(node)->setActionListener(this);
        }
        _delays.after(1, [this, skip] {
            tween::to(skip, 0.4, {.alpha = 1}).onComplete(this, [skip] { skip->setTouchable(true); });
        });
    }
    _delays.after(bridgeAfter, [this] { moveBridge(); });
}

WeatherSequence::Stage::Stage(WeatherSequence& owner) : owner(owner) {}

// Ends whatever the game left running. The clock must be stopped while _stage is still set,
// because stopClock silences the hedge loops only then. The pointer is cleared last, and only if
// it still means this stage: by then the scene may hold another one.
WeatherSequence::Stage::~Stage()
{
    owner.stopClock();
    owner.stopIdle();
    for (auto& film : films) {
        film->stop();
    }
    // Blocks may be leaving from inside their own callbacks: they are freed at the next frame.
    for (auto& block : blocks) {
        owner._gone.push_back(std::move(block));
    }
    // The footsteps loop of a crossing left by back or home stops with the bridge.
    owner._data->audio_lit04_weatherballoons_mippostepsloop()->stop();
    owner._data->audio_lit04_weatherballoons_drakkostepsloop()->stop();
    owner._data->audio_lit04_weatherballoons_bommistepsloop()->stop();
    owner._data->audio_lit04_weatherballoons_okkistepsloop()->stop();
    if (owner._stage == this) {
        owner._stage = nullptr;
    }
}

// Without a stage the caller gets a shared empty list and can loop without a test. The reference
// to a real list lasts no longer than the stage.
const std::vector<std::unique_ptr<FlyingBlock>>& WeatherSequence::blocks() const
{
    static const std::vector<std::unique_ptr<FlyingBlock>> none;
    return _stage ? _stage->blocks : none;
}

// Stories with n pictures sit in the catalogue group at index n - 1, so three pictures means index
// 2. Without a stage or such a group the answer is 0, which buildGame and playQuestion both build
// on.
int WeatherSequence::storyCount(int pictures) const
{
    const NodeGroup* catalogue = _stage ? _stage->catalogue.get() : nullptr;
    if (catalogue == nullptr || pictures - 1 >= catalogue->nodeCount()) {
        return 0;
    }
    return static_cast<const NodeGroup&>(catalogue->getNodeAt(pictures - 1)).nodeCount();
}

// Unlike storyCount this needs a stage and valid numbers; story counts from 0. Callers whose
// target may be out of range compare it with storyCount first.
std::string WeatherSequence::storyId(int pictures, int story) const
{
    const auto& group = static_cast<const NodeGroup&>(_stage->catalogue->getNodeAt(pictures - 1));
    return std::string(StoryMedia::baseId(group.getNodeAt(story).id()));
}

const SubRound& WeatherSequence::currentSubRound() const
{
    return currentRound().subRounds.at(static_cast<std::size_t>(_course.subRound()));
}

// --- The bridge ---------------------------------------------------------------------------------

void WeatherSequence::moveBridge()
{
    // Closes one story's bridge and opens the next: the platforms slide, the lantern blinks in,
    // and then the slots appear and the character walks in. The story itself starts later, when
    // the stopping animation ends.
    _data->audio_lit04_weatherballoons_gamestart()->play();
    _stage->areaGroup->removeNodes(true);
    _stage->prevSlots = _stage->slots;
    // The tutorial of levels 2 and 3 shows its lesson on a bridge of three slots.
    _stage->slots = _course.tutorialStep() > 0 && _course.round() > 1 ? 3 : currentSubRound().slots;
    // The help comes second and so overrides the count chosen above. In round 1 both the tutorial
    // and the help keep the sub-round's own number of slots.
    if (_course.round() > 1 && _course.helpStep() == 1) {
        _stage->slots = 3;
    } else if (_course.round() > 1 && _course.helpStep() == 3) {
        _stage->slots = 2;  // the help's wrong picture comes to a short bridge
        _delays.after(3, [this] { _data->audio_vo_wb_watchoutblocksinorder()->play(); });
    }
    tween::to(_stage->lantern, 0.5, {.alpha = 0});
    // The platforms go to mirrored places in the same time, so the end of the second slide stands
    // for both. Only then is the lantern placed, since its x depends on the new length.
    tween::to(_stage->platformLeft, kPlatformSlide, {.x = -platformOffset(_stage->slots)});
    tween::to(_stage->platformRight, kPlatformSlide, {.x = platformOffset(_stage->slots)}).onComplete(this, [this] {
        _stage->lantern->setX(static_cast<float>(lanternX(_stage->slots)));
        _stage->lantern->getNodeAt(1).setAlpha(1);
        kLanternBlink.play(*_stage->lantern).onComplete(this, [this] {
            showSlots();
            const int c = static_cast<int>(currentRound().character);
            auto steps =
                audio("lit04_weatherballoons_" + std::string(kNames[static_cast<std::size_t>(c)]) + "stepsloop");
            steps->setVolume(c == kFootstepsQuietFor ? kOkkiStepsVolume : kStepsVolume);
            steps->play();
            // Every character is made clear, so that only the round's own, which starts from the
            // same alpha of 0 in _walk, fades in.
            for (int i = 0; i < _stage->characters->nodeCount(); ++i) {
                _stage->characters->getNodeAt(i).setAlpha(0);
            }
            _stage->characters->setScaleX(1);
            // The finished animations drive the game on: without this listener the end of Stopping
            // would not reach onSequenceEvent, and no story would start.
            character().setSequenceListener(this);
            _walk.x = kCharacterStart;
            _walk.alpha = 0;
            _stage->characters->setX(_walk.x);
            setPose(Pose::Entering, -1);
        });
        _stage->label->setText(std::to_string(_course.lanterns()));
        tween::to(_stage->counter, kCounterFade, {.alpha = 1});
        _stage->timer->setAlpha(1);
        // The timer's children go by kind of hedge, and the strips inside by length: a bridge of
        // two slots takes strip 0, one of five takes strip 3.
        auto& strips = static_cast<NodeGroup&>(_stage->timer->getNodeAt(static_cast<int>(currentRound().hedge)));
        strips.getNodeAt(_stage->slots - 2).setAlpha(1);
        tween::to(_stage->timer, kHedgeMove, {.y = _hedge->position()});
    });
}

void WeatherSequence::showSlots()
{
    _stage->areaGroup->removeNodes(true);
    for (int i = 1; i <= _stage->slots; ++i) {
        auto slot = base::cast<NodeGroup>(_stage->areaTemplate->duplicate());
        slot->setVisible(true);
        // Child 1 of an area is its flash. It stays clear until pulseSlots or a lesson sets it
        // going.
        slot->getNodeAt(1).setAlpha(0);
        slot->setPosition(static_cast<float>(slotX(_stage->slots, i)), kSlotY);
        slot->setAlpha(0);
        _stage->areaGroup->addNode(slot);
        tween::to(slot, kSlotFade, {.alpha = 1});
    }
}

void WeatherSequence::pulseSlots()
{
    for (int i = 0; i < _stage->areaGroup->nodeCount(); ++i) {
        auto& flash = static_cast<NodeGroup&>(_stage->areaGroup->getNodeAt(i)).getNodeAt(1);
        // kAreaFlash runs without end, so the old one is killed first; otherwise two tweens would
        // pull at the same alpha.
        tween::killTweensOf(&flash);
        kAreaFlash.play(flash);
    }
}

// Runs when the character has come to a stop, and again from the tutorial. Lessons branch off to
// their own scripts. In play the target is drawn first, since the bridge and its locked pictures
// depend on it, and the clock starts after the bridge exists. No blocks are made here: the first
// batch comes from tick.
void WeatherSequence::startStory()
{
    _stage->bridgeCrossed = false;
    _storyStarted = false;
    if (_course.tutorialStep() > 0) {
        tutorialStory();
        return;
    }
    if (_course.helpStep() > 0) {
        helpStory();
        return;
    }
    dealStories();
    _target = _stage->stories.draw();
    _stage->bridge = std::make_unique<Bridge>(currentSubRound(), _target);
    for (int slot : currentSubRound().lockedSlots()) {
        placeLocked(slot);
    }
    _hedge->newStory();
    pulseSlots();
    startClock();
    restartIdle();
}

// Shows a picture that is on the bridge from the start. In slot 3 it is picture 3, as a story's
// pictures go in slot order. The node is not in _stage->blocks, so touches and drops pass it by;
// clearBlocks takes it away when it empties the work group.
void WeatherSequence::placeLocked(int slot)
{
    auto top = make<NodeGroup>();
    auto picture = catalogueShowing({.group = _stage->slots, .story = _target, .pictures = {slot}}, slot);
    top->addNode(picture);
    top->setPosition(static_cast<float>(slotX(_stage->slots, slot)), kSlotY);
    top->setScale(SCALE_REDUCE);
    top->setAlpha(0);
    top->setTouchable(false);
    _stage->work->addNode(top);
    tween::to(top, 0.4, {.alpha = 1});
}

// Clears the old bridge, moves the course on and opens the next bridge. The order counts: after
// _course.endStory the current round may be another one, so the atlas loaded below belongs to the
// character who comes next.
void WeatherSequence::endStory(bool right)
{
    stopClock();
    stopIdle();
    clearBlocks();
    for (auto& film : _stage->films) {
        film->stop();
    }
    _stage->films.clear();
    // The strips are hidden once the hedge has sunk, after 0.4 s. moveBridge shows the new strip
    // only after its slide of 2 s, so this callback does not wipe it out again.
    tween::to(_stage->timer, kHedgeMove, {.y = HedgeClock::kBottom}).onComplete(this, [this] {
        for (int kind = 0; kind < _stage->timer->nodeCount(); ++kind) {
            auto& strips = static_cast<NodeGroup&>(_stage->timer->getNodeAt(kind));
            for (int j = 0; j < strips.nodeCount(); ++j) {
                strips.getNodeAt(j).setAlpha(0);
            }
        }
    });
    // While there is no bridge, neither tick nor removeBlock deals new blocks.
    _stage->bridge = nullptr;
    if (_course.endStory(right) == Course::Next::FinishTutorial) {
        _data->audio_vo_wb_nowyoutryit()->play();
        // The line gets 3 s before the game starts anew, now in play; moveBridge is not called
        // here because buildGame schedules it.
        _delays.after(3, [this] { startGame(); });
        return;
    }
    characterAtlas().loadResources();
    moveBridge();
}

// --- The blocks ---------------------------------------------------------------------------------

Ref<NodeGroup> WeatherSequence::catalogueShowing(const BlockId& id, int picture) const
{
    // A picture is a copy of the whole catalogue with one story left visible and set to the wanted
    // state. Group 3, story 4, picture 2 means child 2 of the copy, its child 4, and the state
    // "sequence2". Groups count from 2 pictures and stories from 0; child 0 is left as it is.
    auto copy = base::cast<NodeGroup>(_stage->catalogue->duplicate());
    copy->setVisible(true);
    for (int g = 1; g < copy->nodeCount(); ++g) {
        auto& group = static_cast<NodeGroup&>(copy->getNodeAt(g));
        group.setTouchable(false);
        for (int s = 0; s < group.nodeCount(); ++s) {
            auto& story = static_cast<SequenceNode&>(group.getNodeAt(s));
            const bool shown = g == id.group - 1 && s == id.story;
            story.setVisible(shown);
            if (shown) {
                story.setStateById("sequence" + std::to_string(picture));
            }
        }
    }
    return copy;
}

// Builds one block, either a single picture or a row on one balloon, and starts it on its path.
// The stage owns the block through a unique_ptr, so the returned reference stays good while the
// list grows and ends with the block's removal.
FlyingBlock& WeatherSequence::makeBlock(const BlockId& id, int index, int total)
{
    auto block = std::make_unique<FlyingBlock>();
    block->id = id;
    // The bridge knows blocks by this number: fallen() lists it, and dropWrongBlocks looks the
    // blocks up by it.
    block->number = _nextBlock++;
    block->top = make<NodeGroup>();
    const int n = static_cast<int>(id.pictures.size());
    const int balloonAt = n == 1 ? 0 : 1;
    for (int i = 0; i < n; ++i) {
        auto group = make<NodeGroup>();
        auto balloon = _stage->balloonTemplate->duplicate();
        balloon->setVisible(i == balloonAt);
        balloon->setTouchable(false);
        // In a row of two the balloon belongs to the second picture; the shift to the left brings
        // it towards the middle of the row.
        if (n == 2) {
            balloon->setX(-100);
        }
        group->addNode(balloon);
        const MixedPicture* mixed = nullptr;
        BlockId shown = id;
        // In a mixed row each picture has its own group and story, kept in the plan's last mixed
        // row, so the block must be built before the plan draws another. position counts from 1
        // there, while a BlockId's story counts from 0.
        if (id.mixed) {
            mixed = &_stage->plan->lastMixedRow().at(static_cast<std::size_t>(i));
            shown = {.group = mixed->group, .story = mixed->position - 1};
        }
        group->addNode(catalogueShowing(shown, mixed ? mixed->step : id.pictures[static_cast<std::size_t>(i)]));
        group->setX(kRowSpacing * static_cast<float>(i));
        block->top->addNode(group);
        if (i == balloonAt) {
            block->balloon = std::make_unique<Balloon>(*group);
        }
    }
    // Singles of one batch start at different offsets by their place in it, which counts from 1; a
    // row starts without an offset.
    block->path = flightPath(n, n == 1 ? launchOffset(index, total) : 0);
    block->hover = hoverSeconds(_course.level(), _course.round());
    block->top->setPosition(block->path.start.x, block->path.start.y);
    // Touches arrive at onTouchEvent with this node, and blockOf finds the block by comparing it
    // with top.
    block->top->setTouchListener(static_cast<Node*>(this));
    _stage->work->addNode(block->top);
    auto& out = *block;
    _stage->blocks.push_back(std::move(block));
    return out;
}

// Deals the next blocks. A round whose pictures come together gets one row; any other gets single
// pictures, the missing ones mixed with wrong ones as the plan decides. Called from tick when a
// batch is due, and from removeBlock when the last free block has gone.
void WeatherSequence::makeBatch()
{
    const SubRound& sub = currentSubRound();
    if (currentRound().together) {
        makeBlock(_stage->plan->nextRow(_stage->slots, _target), 1, 1);
    } else {
        // The numbers of the slots still to be filled by hand: four slots with the first locked
        // give 2, 3 and 4.
        std::vector<int> missing;
        for (int k = 1; k <= _stage->slots; ++k) {
            if (!sub.isLocked(k)) {
                missing.push_back(k);
            }
        }
        auto order = _stage->plan->handOut(missing);
        auto kinds = _stage->plan->batch(sub);
        std::vector<int> drawn;
        const int total = static_cast<int>(kinds.size());
        std::size_t right = 0;
        for (int i = 0; i < total; ++i) {
            // Right pictures are taken from order one after another without a check, so the plan
            // must not ask for more of them than handOut gave.
            if (kinds[static_cast<std::size_t>(i)] == BlockKind::Right) {
                makeBlock({.group = _stage->slots, .story = _target, .pictures = {order[right++]}}, i + 1, total);
            } else {
                makeBlock(_stage->plan->wrongPicture(_stage->slots, drawn), i + 1, total);
            }
        }
    }
    // The story is announced with its first batch only. Lessons set the flag themselves, because
    // they speak their own lines.
    if (!_storyStarted) {
        _storyStarted = true;
        if (_course.round() == 1) {
            playFindThis();
        } else {
            playQuestion();
        }
    }
}

// Counts the blocks a player can still use. Placed ones are out, and so are those falling or
// fading away, so the next batch need not wait until they have left the screen.
int WeatherSequence::freeBlocks() const
{
    return static_cast<int>(std::count_if(_stage->blocks.begin(), _stage->blocks.end(), [](const auto& b) {
        return b->placement == Placement::Free && !b->falling;
    }));
}

// Takes one block off the screen and out of the list, and deals a new batch if it was the last
// free one. It can be called from the block's own tween, so the object goes to _gone and is freed
// in a later update.
void WeatherSequence::removeBlock(FlyingBlock& block)
{
    tween::killTweensOf(block.top.get());
    // A block that goes while it is held would otherwise leave the board blocked, as no release
    // could follow for it.
    if (_stage->held == &block) {
        _stage->held = nullptr;
        _stage->blocked = false;
    }
    block.top->removeFromParent(true);
    auto it =
        std::find_if(_stage->blocks.begin(), _stage->blocks.end(), [&](const auto& b) { return b.get() == &block; });
    if (it != _stage->blocks.end()) {
        _gone.push_back(std::move(*it));
        _stage->blocks.erase(it);
    }
    // The last free block gone, new ones come at once. The idle prompt keeps its time: blocks come
    // back sooner than its 20 s, and a child who never touches must still be asked again.
    if (freeBlocks() == 0 && !_stage->crossing && _stage->bridge && !_stage->bridge->full() &&
        _course.tutorialStep() == 0) {
        makeBatch();
    }
}

void WeatherSequence::forgetRemoved()
{
    _gone.clear();
}

void WeatherSequence::stepBlocks(double seconds)
{
    // Blocks that leave this frame are set aside and freed at the next, so none is lost mid-loop.
    std::vector<FlyingBlock*> over;
    for (auto& block : _stage->blocks) {
        if (block->balloon) {
            block->balloon->update();
        }
        if (!block->flying) {
            continue;
        }
        // Time runs on while the block is in the hand, but its place is then left to drag.
        block->age += seconds;
        if (!block->held) {
            const Spot at = block->pathPoint();
            block->top->setPosition(at.x, at.y);
        }
        // A path that ends in the hand does not remove the block. With flying now false, release
        // lets it go if no slot takes it.
        if (block->pathOver()) {
            block->flying = false;
            if (!block->held) {
                over.push_back(block.get());
            }
        }
    }
    // removeBlock erases from the list and may add a new batch to it, which would break the loop
    // above, so the removals wait until that loop is done.
    for (FlyingBlock* block : over) {
        removeBlock(*block);
    }
}

// Compares node addresses, so any node that is not the top of a listed block gives null, as does a
// scene without a stage.
FlyingBlock* WeatherSequence::blockOf(const Node* top) const
{
    if (_stage == nullptr) {
        return nullptr;
    }
    for (const auto& block : _stage->blocks) {
        if (block->top.get() == top) {
            return block.get();
        }
    }
    return nullptr;
}

void WeatherSequence::onTouchEvent(velbric::core::TouchEvent& event)
{
    FlyingBlock* block = blockOf(event.node());
    const velbric::core::Touch* touch = event.getTouch();
    if (block == nullptr || touch == nullptr) {
        return;
    }
    // A touch puts off the idle prompt only if one is waiting; where it has been stopped, in a
    // lesson for example, it stays off.
    if (_idleRunning) {
        restartIdle();
    }
    if (touch->isBegan()) {
        press(*block, *touch);
    } else if (touch->isMoved() && _stage->held == block) {
        drag(*block, *touch);
    } else if (touch->isEnded() && _stage->held == block) {
        release(*block);
    }
}

void WeatherSequence::press(FlyingBlock& block, const velbric::core::Touch& touch)
{
    const auto at = touch.getLocation(*_stage->work);
    // The gap between finger and block, which drag adds back so that the block does not jump. A
    // finger at (300, 200) on a block at (320, 190) gives (20, -10).
    _grab = {block.top->x() - static_cast<float>(at.x), block.top->y() - static_cast<float>(at.y)};
    _pressAt = {block.top->x(), block.top->y()};
    _pressTime = _time;
    // The board is blocked while another block is held or a full bridge is judged, so one block
    // moves at a time. Blocks that are placed or already on their way out cannot be picked up.
    if (_stage->blocked || block.placement != Placement::Free || block.falling) {
        return;
    }
    _stage->bridge->press(block.number);
    _data->audio_lit04_weatherballoons_touchcard()->play();
    _stage->blocked = true;
    _stage->held = &block;
    block.held = true;
    _moved = false;
}

void WeatherSequence::drag(FlyingBlock& block, const velbric::core::Touch& touch)
{
    const auto at = touch.getLocation(*_stage->work);
    const Spot to{static_cast<float>(at.x) + _grab.x, static_cast<float>(at.y) + _grab.y};
    block.top->setPosition(to.x, to.y);
    // As the last child the held block is drawn over the others.
    _stage->work->setNodeIndex(*block.top, _stage->work->nodeCount() - 1);
    // The first move has no earlier place to compare with, so the pushes start with the second.
    // From there 8 units to the right give -8 / 4 = -2, and 5 units up give 5 * 2 = 10 downwards.
    if (_moved && block.balloon && block.balloon->joined()) {
        // The balloon lags behind the block: a drag to the right pushes it left, up pushes it down.
        block.balloon->applyImpulse((_lastMove.x - to.x) / 4, (_lastMove.y - to.y) * 2);
    }
    _lastMove = to;
    _moved = true;
}

// Decides what becomes of a dropped block: the first free slot it touches takes it, or else a
// flick, a drop off the stage or an ended path sends it away. If none of these applies it stays in
// flight, and stepBlocks puts it back on its path in the next frame.
void WeatherSequence::release(FlyingBlock& block)
{
    block.held = false;
    _stage->held = nullptr;
    _moved = false;
    startClock();
    // The drop is where the block's picture lies; a slot takes it when its small target is inside.
    const float left = block.top->x() - kDropLeft;
    const float top = block.top->y() - kDropTop;
    // The drop area is 290 by 220 units, centred on the block.
    const float width = 2 * kDropLeft;
    const float height = 2 * kDropTop;
    // A row covers the bridge from its start, so only the first slot is tried for it.
    const int last = block.id.row() ? 1 : _stage->slots;
    for (int slot = 1; slot <= last; ++slot) {
        const auto& node = _stage->areaGroup->getNodeAt(slot - 1);
        const float w = 216;
        const float h = 170;
        // The target is a box centred on the slot: it begins 216 / 8 = 27 units to the left and is
        // 216 / 4 = 54 wide, and 170 gives 42.5 in height. Any overlap with the drop area counts.
        const float tx = node.x() - w / 8;
        const float ty = node.y() - h / 8;
        const bool over = tx < left + width && tx + w / 4 > left && ty < top + height && ty + h / 4 > top;
        if (!over || !_stage->bridge->free(slot)) {
            continue;
        }
        const auto drop = _stage->bridge->drop(block.number, block.id, slot);
        // A slot that turns out to be taken is passed over, and the next one under the drop is
        // tried.
        if (drop == Bridge::Drop::Taken) {
            continue;
        }
        // place() lifts the block on touches itself or keeps it for judging, so this path returns
        // before the line at the end that would lift it.
        place(block, slot, drop == Bridge::Drop::Right);
        return;
    }
    // A flick is a release within 0.2 s, over 100 units away along one axis; 80 across and 90 down
    // is not enough. _time is the sum of the update steps, so it does not move between frames.
    const bool flick = _time - _pressTime < kFlickSeconds && (std::abs(block.top->x() - _pressAt.x) > kFlickDistance ||
                                                              std::abs(block.top->y() - _pressAt.y) > kFlickDistance);
    const bool off =
        block.top->x() < 0 || block.top->y() < 0 || block.top->x() > kStageWidth || block.top->y() > kStageHeight;
    if (flick || off || !block.flying) {
        letGo(block);
    }
    _stage->blocked = false;
}

// Fades the block out and then removes it. falling keeps it from being picked up again and takes
// it out of freeBlocks at once.
void WeatherSequence::letGo(FlyingBlock& block)
{
    block.flying = false;
    block.falling = true;
    tween::to(block.top, kBlockFade, {.alpha = 0}).onComplete(this, [this, &block] { removeBlock(block); });
}

// Settles a dropped block in its slot, right or wrong: it stops flying, takes no more touches,
// closes up and loses its balloon. Wrong pictures stay too, since the order is judged only when
// the bridge is full.
void WeatherSequence::place(FlyingBlock& block, int slot, bool right)
{
    block.flying = false;
    block.slot = slot;
    block.placement = right ? Placement::Fixed : Placement::Loose;
    block.top->setTouchable(false);
    if (right) {
        _data->audio_game_good_tile()->play();
    } else if (!block.id.row()) {
        // The doubting remark is left out while another voice is speaking. A row gets none,
        // because it fills the bridge and is judged straight away.
        sayRotating(_stage->wrongSlot,
                    {"vo_areyousure", "vo_ithinkthatfitsbettersomewhereelse", "vo_hmmmaybesomewhereelse",
                     "vo_maybethatshouldgo", "vo_thatlooksabitfunnythere"},
                    true);
    }
    _data->audio_lit04_weatherballoons_placevignette()->play();
    const auto& slotNode = _stage->areaGroup->getNodeAt(slot - 1);
    tween::to(block.top, kPlaceSlide, {.x = slotNode.x(), .y = slotNode.y()});
    // The pictures of a row close up: picture k moves from kRowSpacing * k to (kRowSpacing -
    // kRowCloseUp) * k, so the first stays where it is. The last child of each group shrinks to
    // the scale that placeLocked uses.
    for (int k = 0; k < block.top->nodeCount(); ++k) {
        auto& group = static_cast<NodeGroup&>(block.top->getNodeAt(k));
        tween::to(&group, kPlaceSlide, {.x = (kRowSpacing - kRowCloseUp) * static_cast<float>(k)});
        tween::to(&group.getNodeAt(group.nodeCount() - 1), kPlaceSlide, {.scale = SCALE_REDUCE});
    }
    // As the first child the placed block lies behind those that still fly.
    _stage->work->setNodeIndex(*block.top, 0);
    if (block.balloon) {
        block.balloon->cut();
    }
    if (_stage->bridge->full()) {
        judge();
    } else {
        _stage->blocked = false;
    }
}

// Called once the bridge is full. A right order removes the spare blocks and starts the cheering,
// whose end leads to the crossing. A wrong one plays the Wrong pose, and what follows from the
// mistake waits for its end in wrongEnded.
void WeatherSequence::judge()
{
    _stage->blocked = true;
    const auto verdict = _stage->bridge->judge();
    if (verdict == Bridge::Verdict::Right) {
        stopClock();
        stopIdle();
        tween::killAll(true);
        // Kept as text for the whole crossing, where startCrossing and playClip build the clip ids
        // from it.
        _clipStory = storyId(_stage->slots, _target);
        // The free blocks are collected first, because erasing from the list while looping over it
        // would break the loop. The placed ones stay as the bridge.
        for (auto& block : std::vector<FlyingBlock*>([this] {
                 std::vector<FlyingBlock*> free;
                 for (auto& b : _stage->blocks) {
                     if (b->placement == Placement::Free) {
                         free.push_back(b.get());
                     }
                 }
                 return free;
             }())) {
            block->top->removeFromParent(true);
            auto it = std::find_if(_stage->blocks.begin(), _stage->blocks.end(),
                                   [&](const auto& b) { return b.get() == block; });
            _gone.push_back(std::move(*it));
            _stage->blocks.erase(it);
        }
        const int c = static_cast<int>(currentRound().character);
        auto complete = audio("lit04_weatherballoons_storycomplete" + std::string(kNames[static_cast<std::size_t>(c)]));
        complete->setVolume(c == 1 ? kDrakkoCompleteVolume : 1);
        complete->play();
        // From here until the character has walked off, the clock cannot start, tick deals no
        // blocks and the clips may follow one another.
        _stage->crossing = true;
        if (_stage->helpButton) {
            _stage->helpButton->setVisible(false);
        }
        setPose(Pose::Cheering);
    } else {
        shared::stopMedia(shared::media::kVoices);
        setPose(Pose::Wrong);
        if (_course.round() == 1) {
            sayRotating(_stage->wrongOrderRound1,
                        {"vo_wb_tryother", "vo_wb_findblocksinorder", "vo_wb_sorrythosearenotinorder"}, false);
        } else {
            sayRotating(_stage->wrongOrder,
                        {"vo_wb_trytoplace", "vo_wb_thatorderdoesntmakesense", "vo_wb_sorrythatsnotinorder",
                         "vo_wb_thatssilly"},
                        false);
        }
    }
    // Needed after both verdicts, since startStory does not lift the block on touches. Wrong
    // pictures that are still falling by then are refused in press.
    _delays.after(kTakeAgainAfterJudging, [this] { _stage->blocked = false; });
}

// Lets placed blocks fall off the bridge: those the bridge lists as fallen or, with all, every
// placed one, as the lessons want it. Blocks still in the air are left alone. The delays differ by
// chance, so the pieces come down one after another, the last within 0.6 + 0.4 = 1 s.
void WeatherSequence::dropWrongBlocks(bool all)
{
    const auto& fallen = _stage->bridge->fallen();
    for (auto& block : _stage->blocks) {
        const bool wrong = std::find(fallen.begin(), fallen.end(), block->number) != fallen.end();
        if (!(all || wrong) || block->placement == Placement::Free) {
            continue;
        }
        // Free together with falling keeps the block out of the player's reach and out of
        // freeBlocks. When the last one is removed, removeBlock can deal again.
        block->falling = true;
        block->placement = Placement::Free;
        // The callback keeps the block's own address. The loop's reference points into the list,
        // whose entries shift when others are erased.
        FlyingBlock* b = block.get();
        tween::to(block->top, kFall, {.y = kFallTo})
            .delay(MathUtil::randomNumber(kFallDelayMin, kFallDelayMax))
            .onComplete(this, [this, b] { removeBlock(*b); });
    }
    auto fall = _data->audio_lit04_weatherballoons_bridgefall();
    fall->setVolume(0.2);
    fall->play();
    _data->audio_lit04_weatherballoons_error()->play();
}

void WeatherSequence::wrongEnded()
{
    // At level 1 a wrong bridge lifts the hedge, in the tutorial too; the help's never does.
    if (_course.level() == 1 && _course.helpStep() == 0) {
        const auto error = _hedge->addErrors(1);
        liftHedge(error.position, kHedgeMove);
        _data->audio_lit04_weatherballoons_plantsgrowloop_b()->play();
        if (error.tickSoon) {
            _delays.after(1, [this] { tick(); });
        }
    }
    // Lessons leave before wrongStory is asked, so a mistake shown on purpose does not go through
    // the course's count.
    if (_course.guided()) {
        setPose(_stage->poses.ended(Pose::Wrong).value_or(Pose::Idle));  // the lesson goes on by itself
        return;
    }
    // When the course gives up on this story, the character is hidden and the next bridge comes,
    // with a new walk in from alpha 0. Otherwise only the fallen pictures go and the same story
    // continues.
    if (_course.wrongStory()) {
        for (int i = 0; i < _stage->characters->nodeCount(); ++i) {
            _stage->characters->getNodeAt(i).setAlpha(0);
        }
        endStory(false);
        return;
    }
    dropWrongBlocks(false);
    setPose(_stage->poses.ended(Pose::Wrong).value_or(Pose::Idle));
}

// --- The friend on the bridge -------------------------------------------------------------------

velbric::assets::TextureAtlas& WeatherSequence::characterAtlas() const
{
    // Follows the course's current round, so the atlas has to be loaded again whenever the round
    // may have changed, as picked and endStory do.
    switch (currentRound().character) {
        case Character::Mippo:
            return *_data->atlas_mippo();
        case Character::Drakko:
            return *_data->atlas_drakko();
        case Character::Bommi:
            return *_data->atlas_bommi();
        case Character::Okki:
            break;
    }
    return *_data->atlas_okki();
}

SequenceNode& WeatherSequence::character() const
{
    // The children of the group must stand in the order of the Character values; kNames relies on
    // the same order.
    return static_cast<SequenceNode&>(_stage->characters->getNodeAt(static_cast<int>(currentRound().character)));
}

// Changes the recorded pose and the animation shown together. The value of the pose serves as the
// state's index in the sequence, and onSequenceEvent turns that index back into a pose, so the two
// numberings must agree.
void WeatherSequence::setPose(Pose pose, std::int32_t loops)
{
    _stage->poses.set(pose);
    auto& node = character();
    if (pose == Pose::Fright || pose == Pose::Idle) {
        // Each idle or fright ends by itself and comes back to idle, so that a waiting fright shows.
        node.setState(static_cast<std::int32_t>(pose), 1);
    } else {
        node.setState(static_cast<std::int32_t>(pose), loops);
    }
}

void WeatherSequence::onSequenceEvent(const SequenceEvent& event)
{
    if (event.type() != SequenceEvent::FINISH || _stage == nullptr || !_stage->characters) {
        return;
    }
    // What has ended is read from the state of the current character, not from the event. Each
    // case below then starts the next part of the game.
    const auto ended = static_cast<Pose>(character().stateIndex());
    switch (ended) {
        case Pose::Stopping:
            if (_stage->characters->getNodeIndex(*_stage->work) < 0 ||
                _stage->layout->getNodeIndex(*_stage->work) < _stage->layout->getNodeIndex(*_stage->characters)) {
                _stage->layout->swapNodes(*_stage->work, *_stage->characters);
            }
            setPose(Pose::Idle);
            if (_stage->helpButton) {
                _stage->helpButton->setVisible(true);
            }
            // Only now, with the character standing, are blocks and clock wanted; moveBridge has
            // shown the slots already.
            startStory();
            return;
        case Pose::Cheering:
            // For the crossing the character has to be drawn over the bridge, so its group must
            // come after the one with the blocks.
            if (_stage->layout->getNodeIndex(*_stage->characters) < _stage->layout->getNodeIndex(*_stage->work)) {
                _stage->layout->swapNodes(*_stage->work, *_stage->characters);
            }
            tween::killAll(true);
            setPose(Pose::Idle);
            _delays.after(kWalkOffPause, [this] { startCrossing(); });
            return;
        case Pose::Wrong:
            wrongEnded();
            return;
        case Pose::WithLantern:
            // The pose is started again at each end until the character has reached x 800, and
            // only then is the story over. Its listener is taken off first, because moveBridge
            // sets it anew on whoever comes next.
            if (_stage->characters->x() >= kWalkOffEnd) {
                const int c = static_cast<int>(currentRound().character);
                audio("lit04_weatherballoons_" + std::string(kNames[static_cast<std::size_t>(c)]) + "stepsloop")
                    ->stop();
                character().setSequenceListener(nullptr);
                _stage->crossing = false;
                endStory(true);
            } else {
                setPose(Pose::WithLantern);
            }
            return;
        case Pose::EndGame:
            if (auto next = _stage->poses.ended(Pose::EndGame); next && character().stateCount() > 11) {
                setPose(*next, -1);
            }
            return;
        default:
            // The remaining poses ask the pose record what follows; with no answer the animation
            // stays as it ended.
            if (auto next = _stage->poses.ended(ended)) {
                setPose(*next);
            }
            return;
    }
}

// Moves the character once per update in the poses in which it walks by steps. While slots is 0 no
// bridge has been laid out yet, so there is no place to stop at.
void WeatherSequence::stepCharacter()
{
    if (_stage == nullptr || !_stage->characters || _stage->slots == 0) {
        return;
    }
    auto& node = character();
    const Pose pose = _stage->poses.pose();
    if (pose == Pose::Crossing) {
        // The end of the crossing tween only sets this flag; the lantern is taken here, in the
        // next frame step.
        if (_stage->bridgeCrossed) {
            takeLantern();
        }
        return;
    }
    if (pose != Pose::Entering && pose != Pose::Stopping && pose != Pose::WithLantern) {
        return;
    }
    // Read back from the nodes each time, because tweens move them too: the walk off with the
    // lantern begins where the crossing tween left the group.
    _walk.x = _stage->characters->x();
    _walk.alpha = node.alpha();
    const auto* animation = node.sequence() ? node.sequence()->animation() : nullptr;
    const int frame = animation != nullptr ? animation->frameIndex() : 0;
    const Pose next = _walk.step(pose, frame, _stage->slots, currentRound().character);
    _stage->characters->setX(_walk.x);
    node.setAlpha(_walk.alpha);
    // The pose is set only when it changes, since setting it each frame would start the animation
    // over and over.
    if (next != pose) {
        setPose(next);
    }
}

// Starts the walk over the bridge together with the clips. The walk takes as long as all the clips
// found, so three clips of 4 s give 12 s. A clip that is not there adds no time.
void WeatherSequence::startCrossing()
{
    _clipsPlayed.clear();
    double total = 0;
    for (int step = 1; step <= _stage->slots; ++step) {
        if (auto clip = base::cast<velbric::assets::VideoTexture>(
                _data->getVideoById(StoryMedia::clip(_clipStory, step, _course.level())))) {
            total += clip->duration();
        }
    }
    const float to = kCrossingEnd + _stage->characters->width() / 2 + _stage->lantern->x();
    // The speed is even, so that the character keeps pace with the clips that open from slot to
    // slot.
    tween::to(_stage->characters, total, {.x = to}).ease(tween::ease::linear).onComplete(this, [this] {
        _stage->bridgeCrossed = true;
    });
    setPose(Pose::Crossing, -1);
    const int c = static_cast<int>(currentRound().character);
    auto steps = audio("lit04_weatherballoons_" + std::string(kNames[static_cast<std::size_t>(c)]) + "stepsloop");
    steps->setVolume(c == kFootstepsQuietFor ? kOkkiStepsVolume : kStepsVolume);
    steps->play(-1);
    playClip(1);
}

// Plays the clip of one step in its slot and calls itself for the next when the film ends; past
// the last slot the chain stops. A missing clip also ends the chain, but the walk has its own
// tween and still arrives.
void WeatherSequence::playClip(int step)
{
    if (step > _stage->slots || !_stage->crossing) {
        return;
    }
    const std::string id = StoryMedia::clip(_clipStory, step, _course.level());
    auto clip = base::cast<velbric::assets::VideoTexture>(_data->getVideoById(id));
    if (!clip) {
        return;
    }
    _clipsPlayed.push_back(id);
    auto holder = make<NodeGroup>();
    const auto& slot = _stage->areaGroup->getNodeAt(step - 1);
    holder->setPosition(slot.x(), slot.y());
    holder->setTouchable(false);
    auto film = make<shared::Film>();
    // The holder sits on the slot's point, and half the film's size is taken off so that the film
    // is centred there.
    film->setPosition(-VIDEO_WIDTH / 2.0F, -VIDEO_HEIGHT / 2.0F);
    holder->addNode(film);
    auto frame = _stage->blockTemplate->duplicate();
    frame->setVisible(true);
    frame->setScale(0.739F);
    frame->setPosition(0, 0);
    holder->addNode(frame);
    _stage->work->addNode(holder);
    // The list lets endStory and the stage's destructor stop films that are still running.
    _stage->films.push_back(film);
    film->onEvents([this, step](const velbric::assets::VideoEvent& event) {
        // A film may finish after the walk is over; the test of crossing then keeps it from
        // starting another.
        if (event.type() == velbric::assets::VideoEvent::FINISH && _stage->crossing) {
            playClip(step + 1);
        }
    });
    film->play(*clip);
    const int lesson = _course.tutorialStep();
    // Steps 1 and 3 are the tutorial's crossings in the right order, and crossingVoice gives them
    // voices of their own at levels 1 and 2.
    const auto voice = crossingVoice(_course.level(), _course.round(), lesson == 1 || lesson == 3, _stage->slots, step);
    switch (voice.kind) {
        case CrossingVoice::Kind::StepLine:
            audio(StoryMedia::stepLine(_clipStory, step))->play();
            break;
        case CrossingVoice::Kind::StoryName:
            audio(StoryMedia::name(storyId(_stage->slots, _target)))->play();
            break;
        case CrossingVoice::Kind::Word:
            audio(voice.word)->play();
            break;
        case CrossingVoice::Kind::None:
            break;
    }
}

// Reached once the bridge is crossed: the lantern goes from the post to the counter, and the
// praise follows. The flag is cleared first, so that one crossing brings one lantern.
void WeatherSequence::takeLantern()
{
    _stage->bridgeCrossed = false;
    setPose(Pose::WithLantern);
    _stage->lantern->getNodeAt(1).setAlpha(0);
    _course.lantern();
    _stage->label->setText(std::to_string(_course.lanterns()));
    _data->audio_lit04_weatherballoons_onepoint()->play();
    shared::stopMedia(shared::media::kVoices);
    const int step = _course.tutorialStep();
    if ((step == 1 || step == 3) && _course.level() > 1) {
        _data->audio_vo_wb_tut_pictures_in_order_v2()->play();
        return;
    }
    // The rotation gives 1 to 5, so n - 1 picks the line. It starts a second later, after the
    // voices have been stopped above.
    const int n = _stage->praise.next(5);
    constexpr std::array<std::string_view, 5> kPraise{"vo_wb_goodjob", "vo_wb_wonderful", "vo_wb_ohgoody",
                                                      "vo_wb_great", "vo_wb_youdidit"};
    say(audio(kPraise[static_cast<std::size_t>(n - 1)]), kPraiseAfter);
    // point() is asked last, so it is called only in play at level 1. When it returns true the
    // game ends here with the tally.
    if (_course.level() == 1 && !_course.guided() && _hedge->point()) {
        _data->audio_maximum_points()->play();
        showTally();
    }
}

// --- The tutorial ---------------------------------------------------------------------------------

void WeatherSequence::clearBlocks()
{
    // The tweens go first, because a fade or fall left running would later call removeBlock for a
    // block that has left the list. Emptying the work group then also removes what is not in the
    // list, such as locked pictures and film holders.
    for (auto& block : _stage->blocks) {
        tween::killTweensOf(block->top.get());
        _gone.push_back(std::move(block));
    }
    _stage->blocks.clear();
    _stage->held = nullptr;
    _stage->work->removeNodes(true);
}

Ref<Node> WeatherSequence::hand() const
{
    auto hand = commonData().reference_tutorial_mippo_hand();
    hand->setTouchable(false);
    hand->setRotation(45);
    return hand;
}

// A block that a lesson moves: it ignores touches and, with flying off, stepBlocks leaves its
// place alone. Callers that want it to fly in first switch flying on again.
FlyingBlock& WeatherSequence::guidedBlock(const BlockId& id, int index, int total)
{
    FlyingBlock& block = makeBlock(id, index, total);
    block.flying = false;
    block.guided = true;
    block.top->setTouchable(false);
    return block;
}

// Does for a lesson what release and place do for a player: moves the block to its slot, reports
// the drop to the bridge and closes the pictures up. It does not judge a full bridge; the lesson
// says what comes next through then, which may be null.
void WeatherSequence::carry(FlyingBlock& block, int slot, double seconds, std::function<void()> then)
{
    const auto& target = _stage->areaGroup->getNodeAt(slot - 1);
    FlyingBlock* b = &block;
    tween::to(block.top, seconds, {.x = target.x(), .y = target.y()}).onComplete(this, [this, b, slot, then] {
        // More children than pictures means that a hand was added as the last one. It has to go
        // before the loop below, which takes every child for a picture group.
        if (b->top->nodeCount() > static_cast<int>(b->id.pictures.size())) {
            b->top->removeNodeAt(b->top->nodeCount() - 1, true);  // the hand lets go
        }
        _stage->bridge->drop(b->number, b->id, slot);
        b->slot = slot;
        b->placement = Placement::Loose;
        for (int k = 0; k < b->top->nodeCount(); ++k) {
            auto& group = static_cast<NodeGroup&>(b->top->getNodeAt(k));
            tween::to(&group, kPlaceSlide, {.x = (kRowSpacing - kRowCloseUp) * static_cast<float>(k)});
            tween::to(&group.getNodeAt(group.nodeCount() - 1), kPlaceSlide, {.scale = SCALE_REDUCE});
        }
        if (b->balloon) {
            b->balloon->applyImpulse(0, 10);
            b->balloon->cut();
        }
        _data->audio_lit04_weatherballoons_placevignette()->play();
        if (then) {
            then();
        }
    });
}

// Stands in for the right verdict of judge: it sets the clip story and the crossing flag, on which
// startCrossing and playClip depend. From the end of Cheering a lesson then takes the same road as
// play.
void WeatherSequence::lessonCheers()
{
    const int c = static_cast<int>(currentRound().character);
    auto complete = audio("lit04_weatherballoons_storycomplete" + std::string(kNames[static_cast<std::size_t>(c)]));
    complete->setVolume(c == 1 ? kDrakkoCompleteVolume : 1);
    complete->play();
    stopClock();
    _clipStory = storyId(_stage->slots, _target);
    _stage->crossing = true;
    setPose(Pose::Cheering);
}

void WeatherSequence::tutorialStory()
{
    const int step = _course.tutorialStep();
    // Marks the story as announced, since the lesson speaks for itself.
    _storyStarted = true;
    if (_course.level() == 1) {
        // Two slots and a row on one balloon: in order, then the wrong way round, then in order.
        _target = step == 1 ? 0 : 2;
        _stage->bridge = std::make_unique<Bridge>(_stage->slots, _target, std::vector<int>{});
        pulseSlots();
        if (step == 1) {
            _data->audio_vo_wb_round_1_idle_a()->play();
        } else if (step == 2) {
            _data->audio_vo_wb_tut_what_about_these_v1()->play();
        }
        // Step 2 shows story 2 backwards, and step 3 the same story in order, so that the two can
        // be compared.
        const BlockId row = step == 2 ? BlockId{.group = 2, .story = 2, .pictures = {2, 1}}
                                      : BlockId{.group = 2, .story = _target, .pictures = {1, 2}};
        FlyingBlock& block = guidedBlock(row, 1, 1);
        block.top->addNode(hand()).setPosition(135, 60);
        block.top->setY(block.top->y() - 50);
        carry(block, 1, 3, [this, step] {
            if (step == 2) {
                setPose(Pose::Wrong);
                // The step is set before startStory is due, so its call at 5 s runs this function
                // again with the row in order. The fall begins at 3 s and takes at most 1 s, so it
                // is over by then.
                _course.setTutorialStep(3);
                _delays.after(3, [this] { dropWrongBlocks(true); });
                _delays.after(5, [this] {
                    clearBlocks();
                    startStory();
                });
                return;
            }
            lessonCheers();
            say(_data->audio_vo_wb_tut_pictures_in_order_v2(), 1);
        });
        return;
    }
    // Levels 2 and 3: three slots, the middle or the first filled, two pictures carried in by hand.
    clearBlocks();
    _target = step == 1 ? 4 : 0;
    const int filled = step == 1 ? 1 : 2;
    _stage->bridge = std::make_unique<Bridge>(_stage->slots, _target, std::vector<int>{filled});
    placeLocked(filled);
    if (step == 4) {
        startClock();  // its first tick brings the lantern lesson
        return;
    }
    const std::string story = storyId(_stage->slots, _target);
    // Which picture goes where, and the line said as the hand carries it.
    const std::array<int, 2> pictures = step == 1 ? std::array{2, 3} : step == 2 ? std::array{3, 1} : std::array{1, 3};
    // At step 1 pictures 2 and 3 go to their own slots. At step 2 picture 3 goes to slot 1 and
    // picture 1 to slot 3, the wrong way round about the filled middle; step 3 puts both right.
    const std::array<int, 2> slots = step == 1 ? std::array{2, 3} : std::array{1, 3};
    if (step == 1) {
        _data->audio_vo_wb_round_1_idle_a()->play();
        _delays.after(4, [this, story] { audio(StoryMedia::stepLine(story, 1))->play(); });
    } else if (step == 2) {
        _data->audio_vo_wb_tut_what_about_these_v1()->play();
    }
    // Points to the slot that is filled first; child 1 is its flash.
    auto& first = static_cast<NodeGroup&>(_stage->areaGroup->getNodeAt(slots[0] - 1)).getNodeAt(1);
    kAreaFlash.play(first);
    // The callbacks below run after this function has returned, so the story, the pictures and the
    // slots are captured by value.
    _delays.after(step == 1 ? 2 : 0, [this, step, story, pictures, slots] {
        FlyingBlock& a = guidedBlock({.group = 3, .story = _target, .pictures = {pictures[0]}}, 1, 2);
        FlyingBlock& b = guidedBlock({.group = 3, .story = _target, .pictures = {pictures[1]}}, 2, 2);
        for (FlyingBlock* block : {&a, &b}) {
            auto& pointer = block->top->addNode(hand());
            pointer.setPosition(0, 60);
            pointer.setAlpha(0);
            block->flying = true;  // both fly in on their paths and wait there
            // Long enough that the path does not end, and remove the block, before the hand
            // carries it off.
            block->hover = 1000;
        }
        FlyingBlock* pa = &a;
        FlyingBlock* pb = &b;
        // The hand shows over the first, then carries it; then the second.
        _delays.after(kFlightSeconds + 0.5, [this, pa, story, pictures, slots] {
            // Without this stepBlocks would put the block back on its path in every frame, against
            // the tween of carry.
            pa->flying = false;
            tween::to(&pa->top->getNodeAt(pa->top->nodeCount() - 1), 0.5, {.alpha = 1});
            _delays.after(0.5, [this, pa, story, pictures, slots] {
                audio(StoryMedia::stepLine(story, pictures[0]))->play();
                carry(*pa, slots[0], 1, nullptr);
            });
        });
        // The first picture has landed at kFlightSeconds + 0.5 + 0.5 + 1, so there is a second of
        // rest before the next one moves.
        _delays.after(kFlightSeconds + 3, [this, step, pb, story, pictures, slots] {
            pb->flying = false;
            tween::to(&pb->top->getNodeAt(pb->top->nodeCount() - 1), 0.5, {.alpha = 1});
            audio(StoryMedia::stepLine(story, pictures[1]))->play();
            carry(*pb, slots[1], 1, nullptr);
            if (step == 2) {
                pulseSlots();
                _delays.after(5, [this] {
                    setPose(Pose::Wrong);
                    auto line = _data->audio_vo_wb_tut_mippo_cant_cross_v2();
                    // The end of this line moves the tutorial to step 3 in onAudioEvent; without
                    // the listener the lesson would stop here.
                    line->setListener(this);
                    line->play();
                });
                _delays.after(7, [this] { dropWrongBlocks(true); });
            } else {
                // carry takes 1 s, so the cheering starts a second after the landing.
                _delays.after(2, [this] { lessonCheers(); });
            }
        });
    });
}

void WeatherSequence::letsContinue(double after)
{
    // Closes a help. When the line ends, onAudioEvent sets the help step to 0 and starts a game in
    // play; the blocks fall while it is spoken.
    _delays.after(after, [this] {
        auto line = _data->audio_vo_wb_letscontinue();
        line->setListener(this);
        line->play();
        dropWrongBlocks(true);
    });
}

void WeatherSequence::dealStories()
{
    // The deal starts over only when the length of the bridge has changed. Bridges of the same
    // length go on drawing from the same deal.
    if (_stage->storySlots != _stage->slots) {
        _stage->stories.setCount(storyCount(_stage->slots));
        _stage->stories.reset();  // A new bridge length deals its stories afresh.
        _stage->storySlots = _stage->slots;
    }
}

// Scripts the help, which has two forms: in round 1 a right row and then a mixed one, in later
// rounds three slots filled rightly and then a short bridge with a wrong picture.
void WeatherSequence::helpStory()
{
    const int step = _course.helpStep();
    _storyStarted = true;
    clearBlocks();
    dealStories();
    const int story = _stage->stories.peek();  // A help shows the next story and leaves it to be played.
    if (_course.round() == 1) {
        // Round 1: a row in order crosses; then a row of mixed pictures does not.
        _target = story;
        _stage->bridge = std::make_unique<Bridge>(_stage->slots, _target, std::vector<int>{});
        pulseSlots();
        BlockId row{.group = _stage->slots, .story = _target};
        for (int k = 1; k <= _stage->slots; ++k) {
            row.pictures.push_back(k);
        }
        if (step == 1) {
            _data->audio_vo_wb_findagroupofblocks()->play();
        } else {
            _data->audio_vo_wb_tut_what_about_these_v1()->play();
            row = _stage->plan->nextRow(_stage->slots, _target);
            // nextRow may also give a row in order, so it is asked until a mixed one comes; the
            // plan must have one to give or the loop does not end. makeBlock reads the last mixed
            // row, so the block is made before anything else is drawn.
            while (!row.mixed) {
                row = _stage->plan->nextRow(_stage->slots, _target);
            }
        }
        FlyingBlock& block = guidedBlock(row, 1, 1);
        block.top->addNode(hand()).setPosition(135, 60);
        block.top->setY(block.top->y() - 50);
        carry(block, 1, 3, [this, step] {
            if (step == 1) {
                lessonCheers();
                return;
            }
            setPose(Pose::Wrong);
            // The hedge shoots up for show; the help never counts as an error.
            tween::to(_stage->timer, kShamRise, {.y = kShamRiseTo});
            auto grow = _data->audio_lit04_weatherballoons_plantsgrowloop();
            grow->setVolume(0.5);
            grow->play();
            // The first help goes on through the crossing, but this one ends with the line, as no
            // right order is shown.
            letsContinue(1);
        });
        return;
    }
    if (step == 1) {
        // Later rounds: the sled story on three slots; the hand puts its next and its last picture.
        _target = 4;
        _stage->bridge = std::make_unique<Bridge>(_stage->slots, _target, std::vector<int>{1});
        placeLocked(1);
        _data->audio_vo_wb_moveblocksinto()->play();
        auto& second = static_cast<NodeGroup&>(_stage->areaGroup->getNodeAt(1)).getNodeAt(1);
        kAreaFlash.play(second);
        _delays.after(2, [this] {
            FlyingBlock& a = guidedBlock({.group = 3, .story = _target, .pictures = {2}}, 1, 2);
            FlyingBlock& b = guidedBlock({.group = 3, .story = _target, .pictures = {3}}, 2, 2);
            for (FlyingBlock* block : {&a, &b}) {
                block->top->addNode(hand()).setPosition(0, 60);
                block->top->getNodeAt(block->top->nodeCount() - 1).setAlpha(0);
                // Both blocks fly in on their own paths and wait at their hover points; the long
                // hover keeps them there until they are carried.
                block->flying = true;
                block->hover = 1000;
            }
            FlyingBlock* pa = &a;
            FlyingBlock* pb = &b;
            _delays.after(kFlightSeconds + 0.5, [this, pa] {
                pa->flying = false;
                tween::to(&pa->top->getNodeAt(pa->top->nodeCount() - 1), 0.5, {.alpha = 1});
                _delays.after(0.5, [this, pa] {
                    _data->audio_vo_wb_thisisnext()->play();
                    _course.setHelpStep(2);
                    carry(*pa, 2, 1, nullptr);
                });
            });
            _delays.after(kFlightSeconds + 6, [this, pb] {
                pb->flying = false;
                auto& third = static_cast<NodeGroup&>(_stage->areaGroup->getNodeAt(2)).getNodeAt(1);
                kAreaFlash.play(third);
                tween::to(&pb->top->getNodeAt(pb->top->nodeCount() - 1), 0.01, {.alpha = 1});
                carry(*pb, 3, 1, [this] {
                    // Set before the cheering, because moveBridge, which runs after the crossing,
                    // reads step 3 to lay the short bridge.
                    _course.setHelpStep(3);
                    _data->audio_vo_wb_thisislast()->play();
                    lessonCheers();
                });
            });
        });
        return;
    }
    // Help step 3: a short bridge, its first picture there, and, with the hedge clock running, a
    // wrong one put next to it.
    _target = story;
    _stage->bridge = std::make_unique<Bridge>(_stage->slots, _target, std::vector<int>{1});
    placeLocked(1);
    _hedge->newStory();
    startClock();
    // Of the mixed row only the second picture is used, under its own group, story and step. It is
    // an ordinary single block, so makeBlock does not look at the plan's mixed row for it;
    // position counts from 1, hence - 1.
    const auto wrong = _stage->plan->nextMixedRow(2).at(1);
    FlyingBlock& block =
        guidedBlock({.group = wrong.group, .story = wrong.position - 1, .pictures = {wrong.step}}, 1, 1);
    block.top->addNode(hand()).setPosition(0, 60);
    block.flying = true;
    block.hover = 1000;
    FlyingBlock* pb = &block;
    _delays.after(kFlightSeconds + 0.5, [this, pb] {
        pb->flying = false;
        carry(*pb, 2, 1, [this] {
            _data->audio_vo_wb_watchoutblocksinorder()->play();
            // The clock stops before the hedge is lifted, so that no tick sends the timer
            // elsewhere during the show.
            stopClock();
            setPose(Pose::Wrong);
            // The hedge shows what a wrong picture costs; the help's hedge is set aside, so the
            // game's own comes back with play.
            liftHedge(_hedge->addErrors(kHelpErrors).position, kHedgeMove);
            letsContinue(5.5);
        });
    });
}

// The last step of the tutorial at levels 2 and 3, started by the first tick. After 2 s the
// lantern and the counter blink; 3 s later the hedge rises by tweens alone. The spoken line ends
// the lesson: onAudioEvent follows it with another and then starts the game.
void WeatherSequence::lanternLesson()
{
    stopClock();
    // guidedBlock switches flying off, so it is set again here. Nobody carries these two: they fly
    // past and are removed, and the tutorial step keeps removeBlock from dealing more.
    guidedBlock({.group = 3, .story = _target, .pictures = {1}}, 1, 2).flying = true;
    guidedBlock({.group = 3, .story = _target, .pictures = {3}}, 2, 2).flying = true;
    _delays.after(2, [this] {
        _data->audio_vo_wb_collectlanterns()->play();
        for (const Ref<NodeGroup>& node : {_stage->lantern, _stage->counter}) {
            kCollectBlink.play(*node);
        }
        _delays.after(3, [this] {
            auto line = _data->audio_vo_wb_tut_when_no_room_v2();
            line->setListener(this);
            line->play();
            tween::to(_stage->timer, 1, {.y = 0}).onComplete(this, [this] {
                tween::to(_stage->timer, 0.2, {.y = kHedgeOverflow}).delay(1).onComplete(this, [this] {
                    kTimerBlink.play(*_stage->timer);
                    setPose(Pose::EndGame);
                });
            });
        });
    });
}

// --- The hedge clock ----------------------------------------------------------------------------

void WeatherSequence::startClock()
{
    // Calling this while the clock runs does nothing, which release relies on at every drop.
    // During a crossing or the tally the clock stays off.
    if (!_hedge || _hedge->running() || _stage->crossing || _stage->tallyShown) {
        return;
    }
    _hedge->start();
    // A hedge that does not climb makes no rising sound.
    if (_hedge->climbSeconds() > 0) {
        const int kind = static_cast<int>(currentRound().hedge);
        audio(kind == 0   ? "lit04_weatherballoons_plantsgrowloop_b"
              : kind == 1 ? "lit04_weatherballoons_leaves_rising_loop"
                          : "lit04_weatherballoons_snow_rising_loop")
            ->play(-1);
    }
    // A tick still waiting is dropped first, so that two chains do not run side by side.
    _delays.cancel(_clockDelay);
    _clockDelay = _delays.after(1, [this] { tick(); });
}

// Can be called at any time, also from the destructor of a stage, so both the hedge and the stage
// may be absent. All three loops are stopped, whichever one the round had started.
void WeatherSequence::stopClock()
{
    if (_hedge) {
        _hedge->stop();
    }
    _delays.cancel(_clockDelay);
    if (_stage != nullptr) {
        _data->audio_lit04_weatherballoons_plantsgrowloop_b()->stop();
        _data->audio_lit04_weatherballoons_leaves_rising_loop()->stop();
        _data->audio_lit04_weatherballoons_snow_rising_loop()->stop();
    }
}

// One second of the clock. It lifts the hedge, ends the game when time is over, warns, and deals
// blocks when a batch is due and none are free. It schedules itself again only if the clock ran
// both before and after this tick.
void WeatherSequence::tick()
{
    if (!_hedge || _stage == nullptr || _stage->tallyShown) {
        return;
    }
    const bool running = _hedge->running();
    const auto t = _hedge->tick(batchTicks(_course.level(), _course.round()));
    // The move takes 1 s at an even speed, as long as the wait between ticks, so the single steps
    // join into a steady climb.
    liftHedge(_hedge->position(), 1);
    if (t.over) {
        gameOver();
        return;
    }
    if (t.warn) {
        warn();
    }
    // Returns without scheduling another tick, because the lantern lesson stops the clock and
    // moves the hedge itself.
    if (_course.tutorialStep() == 4) {
        lanternLesson();
        return;
    }
    if (t.batchDue && freeBlocks() == 0 && !_stage->crossing && _stage->bridge && !_stage->bridge->full()) {
        makeBatch();
    }
    if (running && _hedge->running()) {
        _clockDelay = _delays.after(1, [this] { tick(); });
    }
}

void WeatherSequence::liftHedge(float position, double seconds)
{
    if (_stage->timer) {
        tween::to(_stage->timer, seconds, {.y = position}).ease(tween::ease::linear);
    }
}

void WeatherSequence::warn()
{
    // fright() tells whether the pose may change now; the spoken warning comes either way.
    if (_stage->poses.fright()) {
        setPose(Pose::Fright);
    }
    kTimerDim.play(*_stage->timer);
    const int kind = static_cast<int>(currentRound().hedge);
    const auto hedge = std::string(kHedgeNames[static_cast<std::size_t>(kind)]);
    std::string tooHigh = "vo_wb_toohigh_" + hedge;
    // Flowers have two lines, depending on the character: Mippo gets
    // "vo_wb_toohigh_flowers_mippo", anyone else the one ending in "_drakko". The other hedges
    // have one line each.
    if (kind == 0) {
        tooHigh += currentRound().character == Character::Mippo ? "_mippo" : "_drakko";
    }
    const std::vector<std::string> lines{"vo_wb_watchout_" + hedge, tooHigh, "vo_wb_ohdear_" + hedge};
    // The rotation gives 1 to 3 and is reset in picked, so it carries on from bridge to bridge
    // within a level.
    const int n = _warnings.next(3);
    shared::stopMedia(shared::media::kVoices);
    audio(lines[static_cast<std::size_t>(n - 1)])->play();
    const auto who = currentRound().character;
    if (who == Character::Bommi || who == Character::Okki) {
        audio(who == Character::Bommi ? "lit04_weatherballoons_timeoutbommi" : "lit04_weatherballoons_timeoutokki")
            ->play();
    }
}

// Clears the bridge when the hedge has reached the top. The tally does not come from here: it
// waits until the spoken line has finished and onAudioEvent calls showTally.
void WeatherSequence::gameOver()
{
    stopClock();
    stopIdle();
    _stage->blocked = true;
    for (auto& block : _stage->blocks) {
        block->top->removeFromParent(true);
        // The list is emptied directly, as removeBlock would deal a new batch once the last free
        // block was gone.
        _gone.push_back(std::move(block));
    }
    _stage->blocks.clear();
    _stage->areaGroup->removeNodes(true);
    if (_stage->helpButton) {
        _stage->helpButton->setVisible(false);
    }
    tween::to(_stage->timer, 0.4, {.y = kHedgeOverflow});
    setPose(Pose::EndGame);
    const auto who = currentRound().character;
    if (who == Character::Mippo || who == Character::Drakko) {
        audio(who == Character::Mippo ? "lit04_weatherballoons_timeoutmippo" : "lit04_weatherballoons_timeoutdrakko")
            ->play();
    }
    shared::stopMedia(shared::media::kVoices);
    if (_course.guided()) {
        return;  // a lesson's hedge clears the bridge but ends no game
    }
    const int n = _gameOverLines.next(2);
    auto line = n == 1 ? _data->audio_vo_wb_gameover_ohdear() : _data->audio_vo_wb_gameover_bridges();
    line->setListener(this);
    line->play();
}

void WeatherSequence::showTally()
{
    // The tally can be asked for by the last point in takeLantern and by the end of a game-over
    // line; the flag lets it through once for a stage.
    if (_stage->tallyShown) {
        return;
    }
    // Set before anything else, because startClock, tick and restartIdle all look at it and stay
    // still from now on.
    _stage->tallyShown = true;
    _tallied = true;
    if (_stage->helpButton) {
        _stage->helpButton->setVisible(false);
    }
    stopClock();
    stopIdle();
    // Has to come before the tally's own tweens are made, which it would otherwise kill as well.
    tween::killAll();
    shared::stopMedia(shared::media::kSounds & ~shared::media::kMusic);
    _stage->tally->setTouchable(false);
    _stage->layout->setNodeIndex(*_stage->tally, _stage->layout->nodeCount() - 1);
    auto& label = static_cast<velbric::ui::Label&>(_stage->tally->getNodeAt(2));
    label.setText(std::to_string(_course.lanterns()));
    tween::to(_stage->tally, 1, {.alpha = 1});
    auto rope = make<render::Canvas>();
    rope->lineStyle(5, 0x6DC6E6);
    rope->moveTo(kRopeStart.x, kRopeStart.y);
    rope->curveTo(kRopeBend.x, kRopeBend.y, kRopeEnd.x, kRopeEnd.y);
    auto ropeNode = make<velbric::ui::GpuDisplayObjectNode>(rope);
    ropeNode->setTouchable(false);
    _stage->tally->addNode(ropeNode);
    const int pictures = static_cast<const NodeGroup&>(_stage->tally->getNodeAt(1)).nodeCount();
    for (const Lantern& lantern : tallyLanterns(_course.lanterns())) {
        auto lamp = base::cast<NodeGroup>(_stage->lampsTemplate->duplicate());
        lamp->setVisible(true);
        // The number is kept below both counts, so it is a valid child of the lamp even when the
        // lamp has fewer pictures than the tally's own group.
        const int shown = MathUtil::random(0, std::min(pictures, lamp->nodeCount()) - 1);
        lamp->getNodeAt(shown).setAlpha(1);
        lamp->setScale(static_cast<float>(MathUtil::randomNumber(0.4, 0.6)));
        lamp->setPosition(lantern.at.x, lantern.at.y);
        lamp->setAlpha(0);
        _stage->tally->addNode(lamp);
        tween::to(lamp, 0.4, {.alpha = 1}).delay(lantern.lightsAfter);
    }
    auto line = _data->audio_vo_wb_tally_howmanylanterns();
    line->setListener(this);
    line->play();
    // The pictures are already in place, so show() has nothing to do; the flow learns from this
    // object how long the screen stays. It is static so that it outlives this call.
    struct Tally : shared::game::EndScreen {
        void show() override {}
        [[nodiscard]] double seconds() const override { return kTallySeconds; }
    };
    static Tally tally;
    _flow->end(tally);
}

// --- Lines and prompts --------------------------------------------------------------------------

void WeatherSequence::onAudioEvent(const AudioEvent& event)
{
    if (event.type() != AudioEvent::FINISH || event.audio() == nullptr) {
        return;
    }
    // The end of a line is what moves lessons and endings on, so every line awaited here must have
    // been given this scene as its listener before it was played.
    const std::string_view id = event.audio()->id();
    if (id == "vo_wb_tally_howmanylanterns") {
        // Not every number of lanterns need have a line, nor every line a sound; in both cases the
        // tally stays silent.
        if (auto line = scoreLine(_course.lanterns())) {
            if (auto score = base::cast<Audio>(_data->getAudioById(*line))) {
                score->play();
            }
        }
    } else if (id == "vo_wb_tut_mippo_cant_cross_v2") {
        _course.setTutorialStep(3);
        // startStory runs the tutorial again, now at step 3, and that run clears what is left on
        // the bridge.
        _delays.after(2, [this] { startStory(); });
    } else if (id == "vo_wb_tut_when_no_room_v2") {
        // Two lines in a row: the end of this second one closes the tutorial and starts the game.
        auto begin = _data->audio_vo_wb_letsbegin();
        begin->setListener(this);
        begin->play();
    } else if (id == "vo_wb_letscontinue") {
        _course.setHelpStep(0);
        startGame();  // play goes on where the help found it
    } else if (id == "vo_wb_letsbegin") {
        _course.endTutorial();
        startGame();
    } else if (id == "vo_wb_gameover_ohdear" || id == "vo_wb_gameover_bridges") {
        stopClock();
        stopIdle();
        showTally();
    }
}

// Starts the wait over. The old delay is cancelled first, so that one prompt at most is pending;
// lessons and the tally get none.
void WeatherSequence::restartIdle()
{
    stopIdle();
    if (_course.guided() || _stage->tallyShown) {
        return;
    }
    _idleRunning = true;
    _idleDelay = _delays.after(kIdleSeconds, [this] { idleAlarm(); });
}

void WeatherSequence::stopIdle()
{
    _idleRunning = false;
    _delays.cancel(_idleDelay);
}

void WeatherSequence::idleAlarm()
{
    // Round 1 alternates between naming the story and an idle line, one at each alarm. Later
    // rounds ask the story's question and follow it with a hint 5 s later. The wait then starts
    // again, so the prompts repeat as long as nothing stops them.
    if (_course.round() == 1) {
        if (_idleRound1Find) {
            playFindThis();
        } else {
            playIdleLine();
        }
        _idleRound1Find = !_idleRound1Find;
    } else {
        playQuestion();
        _delays.after(kIdleAfterQuestion, [this] { playIdleLine(); });
    }
    restartIdle();
}

void WeatherSequence::playQuestion()
{
    shared::stopMedia(shared::media::kVoices);
    // storyId does not check its index, so the target is compared with the number of stories
    // first.
    if (_target < storyCount(_stage->slots)) {
        audio(StoryMedia::question(storyId(_stage->slots, _target)))->play();
    }
}

void WeatherSequence::playFindThis()
{
    // Gives way to a voice that is already speaking, while playQuestion cuts it off.
    if (AudioManager::playing(AudioType::VOICE) || _target >= storyCount(_stage->slots)) {
        return;
    }
    sayRotating(_stage->findThis, {"vo_find_this_1opt_wav", "vo_find_this_2opt_wav"}, false);
    // The two halves of the sentence are separate sounds; the name follows 2 s after the opening.
    say(audio(StoryMedia::name(storyId(_stage->slots, _target))), kNameAfterFindThis);
}

void WeatherSequence::playIdleLine()
{
    shared::stopMedia(shared::media::kVoices);
    if (_course.round() == 1) {
        sayRotating(_stage->round1Idle, {"vo_wb_round_1_idle_a", "vo_wb_round_1_idle_b"}, false);
        return;
    }
    if (_stage->bridge) {
        // The hint depends on how many slots are filled without a gap from the start, so it speaks
        // of the next picture in order. If there is no line for that, nothing is said.
        if (auto line = idleLine(_stage->slots, _stage->bridge->filledFromStart())) {
            audio(*line)->play();
        }
    }
}

// --- The frame, the background -------------------------------------------------------------------

void WeatherSequence::update(double seconds)
{
    _time += seconds;
    // Blocks set aside in the last frame are freed before the delays and steps below can set aside
    // new ones.
    forgetRemoved();
    _delays.advance(seconds);
    // Tested after the delays have run, because one of them may have started another game or left
    // none.
    if (_stage != nullptr) {
        stepBlocks(seconds);
        stepCharacter();
    }
}

void WeatherSequence::onDeactivated()
{
    if (_hedge && _hedge->running()) {
        _hedge->pause();
        _delays.cancel(_clockDelay);
    }
    // Noted before stopIdle, which clears the running flag, so that onActivated knows whether to
    // start the prompt again.
    _idlePaused = _idleRunning;
    stopIdle();
}

void WeatherSequence::onActivated()
{
    if (_hedge && !_hedge->running()) {
        const bool wasPaused = true;
        _hedge->resume();
        // The tick is scheduled again only if resume has set the hedge going, and it comes after a
        // full second.
        if (wasPaused && _hedge->running()) {
            _clockDelay = _delays.after(1, [this] { tick(); });
        }
    }
    if (_idlePaused) {
        _idlePaused = false;
        // The idle wait begins from the start and does not go on from where it was interrupted.
        restartIdle();
    }
}

}  // namespace units::unit2::weathersequence
