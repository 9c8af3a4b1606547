/*
 * Ties the unit's parts to the shared game flow. The flow asks for the level selection, then
 * startGame() builds a Stage, which holds the state of one level, and setTutorial() sets the
 * building and the tutorial going. Each floor ends in upRound(), which resets the stage and moves
 * the view on; the building then has the next floor dealt. Events of buttons, touches, sequences
 * and audio arrive here and are passed to the flow, the tutorial, the floor or the building. Code
 * that may run without a level asks staged() and tests for null.
 */
#include "units/unit8/game/Game.h"

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/RunRecord.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit8::game {

using shared::game::GameFlow;
using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr unsigned kTutorialStarts = 2;  // selections of a run whose game opens with the tutorial
constexpr unsigned kFirstRound = 1;
constexpr unsigned kPoppingTimeout = 7;  // seconds of a bonus
constexpr double kFloorFade = 0.5;
constexpr double kNowPopAfter = 2;

}  // namespace

unsigned Game::numStarts()
{
    return shared::game::RunRecord::of(8, "building").counter;
}

base::Ref<GameData> Game::readData()
{
    auto data = base::make<GameData>(std::nullopt, false);
    data->load();
    return data;
}

Game::Game()
    : FlowGame(readData()),
      _idle(_delays, shared::game::IdleLadder::Setup{.first = kIdleSeconds,
                                                     .later = kIdleSeconds,
                                                     .quiet = [] { return false; },
                                                     .prompt =
                                                         [this](int /*rung*/) {
                                                             _tutorial.idlePrompt();
                                                             return true;
                                                         },
                                                     .holdsAtPrompt = true})
{
    auto& d = *_data;
    GameFlow::Setup setup{.pickLines = {d.audio_vo_ss1_level1(), d.audio_vo_ss1_level2(), d.audio_vo_ss1_level3()},
                          .homeFade = 0.3,
                          .loadingScreen = true,
                          .loadAtPick = true,
                          .loadingPicture = d.animation_loading_game_sorting_shape(),
                          .reloadSelection = true};
    setup.selection = shared::game::LevelSelection::Setup::usual(d);
    setup.selection.firstPrompt = kIdleSeconds;
    makeFlow(std::move(setup),
             GameFlow::Game{.selector = [this] { return makeSelector(); },
                            .loadSelection = [this] { loadSelectionAssets(); },
                            .play = [this](int level) { return startGame(level); },
                            .begin =
                                [this](int /*level*/) {
                                    // The selection has already counted itself when a level
                                    // begins, so the first two selections of a run give 1 and 2
                                    // and open with the tutorial; from 3 on, play starts at once.
                                    setTutorial(numStarts() <= kTutorialStarts ? TUTORIAL_1 : TUTORIAL_NONE);
                                }});
}

Game::Stage::Stage(Game& game) : timers(game) {}

Game::Stage::~Stage()
{
    // The script is set by startGame() after the stage is built, so a stage can be destroyed
    // without one.
    if (tutorialScript) {
        tutorialScript->dispose();
    }
}

void Game::loadSelection()
{
    setTouchListener(static_cast<Node*>(this));  // The scene hears the touches on its shapes.
    loadSelectionAssets();
}

void Game::loadSelectionAssets()
{
    // Only the selection's own: the building loads behind the loading screen at a pick.
    auto& d = *_data;
    // startGame() unloads this atlas, so it has to be loaded again before the selection is next
    // shown.
    d.atlas_levelselector()->loadResources();
    for (const auto& line : {d.audio_sfx_button(), d.audio_vo_sg1_wanttoplayagame(), d.audio_vo_sg1_choosealevel(),
                             d.audio_vo_sg2_chooselevel1(), d.audio_vo_ss1_level1(), d.audio_vo_ss1_level2(),
                             d.audio_vo_ss1_level3(), d.audio_music_sortingshapesfiesta()}) {
        line->loadResources();
    }
}

void Game::step(double seconds)
{
    if (Stage* s = staged<Stage>()) {
        // The stage's delayed steps, such as the window closings and the fireworks, are driven
        // from here; without a stage nothing advances.
        s->timers.advance(seconds);
    }
}

GameFlow::Selector Game::makeSelector()
{
    auto music = _data->audio_music_sortingshapesfiesta();
    // Music still playing from before is left alone, so that a return to the selection doesn't
    // start it over.
    if (!music->playing()) {
        music->play(-1);
        music->setVolume(kMusicVolume);
    }
    ++shared::game::RunRecord::of(8, "building").counter;
    return _flow->selectorOf(commonData(), _data->layout_levelselector(), {"button1", "button2", "button3"}, this);
}

std::unique_ptr<shared::game::Level> Game::startGame(int level)
{
    _data->atlas_levelselector()->unloadResources();
    auto stage = std::make_unique<Stage>(*this);
    // Clamped as an int, before the cast: a level of -1 becomes 1, where the cast alone would give
    // a huge number.
    stage->level = static_cast<unsigned>(std::clamp(level, 1, 3));
    stage->round = kFirstRound;
    stage->poppingTimeout = kPoppingTimeout;
    stage->nodeGame = _data->layout_game();
    addNode(stage->nodeGame);
    stage->commonLayout = commonData().layout_all();
    stage->commonLayout->setMode(common::CommonLayout::MODE_NONE);
    stage->commonLayout->setButtonsListener(this);
    addNode(stage->commonLayout);
    stage->tutorialScript = base::make<common::Script>(this, stage->commonLayout);
    _tutorial.reset();
    return stage;
}

void Game::setTutorial(unsigned mode)
{
    auto& s = stage<Stage>();
    // Set before the switch: createRoundsData() reads it and does nothing while a tutorial mode is
    // on.
    s.tutorial = mode;
    s.tutorialScript->reset();
    switch (mode) {
        case TUTORIAL_NONE:
            s.commonLayout->setMode(common::CommonLayout::MODE_BACK_HELP);
            // create() starts the friends' walk, and the deal comes only after walk and climb, so
            // the round's data filled below is ready in time. It also adds storeys to the layout
            // at each call, so it is not for a stage already set up.
            _building.create();
            createRoundsData(s);
            break;
        case TUTORIAL_1:
            _building.create();
            _tutorial.start();
            break;
        case TUTORIAL_2:
            _tutorial.demonstrate();
            break;
        default:
            _tutorial.childsTurn();
            break;
    }
}

void Game::createRoundsData(Stage& stage)
{
    if (stage.tutorial != TUTORIAL_NONE) {
        return;
    }
    stage.dataRoundsArray.clear();
    RoundsData::fillData(stage.level, stage.round, stage.dataRoundsArray, *stage.nodeGame);
    // Floor::dealRound() gives entry r to row r, so this shuffle decides which shape each row asks
    // for.
    stage.dataRoundsArray = velbric::math::MathUtil::randomizeArray(stage.dataRoundsArray);
}

void Game::upRound(bool inc)
{
    auto& s = stage<Stage>();
    // Pending steps of the old floor go first; a window closing that fired later would count
    // towards the next floor.
    s.timers.cancelAll();
    if (inc) {
        // The round must be settled before createRoundsData() and moveToRound() read it; without
        // `inc` the same floor is dealt again.
        ++s.round;
    }
    s.splashMode = false;
    s.sorting = false;
    s.cellsPopping = 0;
    s.rowsCompleted = 0;
    s.splashRows = {};
    createRoundsData(s);
    for (const base::Ref<NodeGroup>& group : {base::Ref<NodeGroup>(s.nodeGame->elements_container()),
                                              base::Ref<NodeGroup>(s.nodeGame->shapes_container())}) {
        // Alpha goes back to 1 once the container is empty: Floor::deal() fades only the shapes
        // container in, and the elements container must be opaque for the next floor's balloons
        // and splats.
        tween::to(group, kFloorFade, {.alpha = 0}).onComplete(this, [group] {
            group->removeNodes(true);
            group->setAlpha(1);
        });
    }
    for (int c = 0; c < static_cast<int>(NUM_CELLS); ++c) {
        // A mark left over would make Floor::closeWindow() skip the window, and the next floor
        // could never count nine closings.
        _floor.area(c)->setUserObject({});
    }
    if (inc) {
        _data->audio_sfx_feet()->play();
    }
    _building.moveToRound();
}

void Game::stopVoices()
{
    shared::stopMedia(shared::media::kVoices);
}

void Game::say(const base::Ref<velbric::assets::Audio>& line)
{
    // The listener is what brings the line's end to onAudioEvent(); it is set before the line
    // starts.
    line->setListener(this);
    line->play();
}

base::Ref<velbric::assets::Audio> Game::nameOf(std::string_view kind) const
{
    auto& d = *_data;
    if (kind == "circle") {
        return d.audio_vo_ss3_namecirc();
    }
    if (kind == "hexagon") {
        return d.audio_vo_ss3_namehexa();
    }
    if (kind == "octogon") {
        return d.audio_vo_ss3_nameocta();
    }
    if (kind == "pentagon") {
        return d.audio_vo_ss3_namepenta();
    }
    if (kind == "rectangle") {
        return d.audio_vo_ss3_namerect();
    }
    if (kind == "square") {
        return d.audio_vo_ss3_namesq();
    }
    // The triangle doubles as the fallback for a kind not listed above.
    return d.audio_vo_ss3_nametri();
}

void Game::blockAll(bool block)
{
    if (Stage* s = staged<Stage>()) {
        s->nodeGame->setTouchable(!block);
        s->commonLayout->setTouchable(!block);
    }
}

void Game::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const std::string& tag = event.button()->tag();
    auto& common = commonData();
    if (tag == common.tag_common_home()) {
        _flow->home();
    } else if (tag == common.tag_common_back()) {
        _flow->back();
    } else if (tag == common.tag_common_skip()) {
        if (Stage* s = staged<Stage>(); s != nullptr && s->tutorial != TUTORIAL_NONE) {
            _tutorial.finish(false);
        }
    } else if (tag == common.tag_common_help()) {
        if (staged<Stage>() != nullptr) {
            _tutorial.help();
        }
    } else {
        _flow->press(*event.button());
    }
}

void Game::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (staged<Stage>() != nullptr && _flow->playing()) {
        _floor.touch(event);
    }
}

void Game::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (!_floor.sequenceEvent(event)) {
        _building.sequenceEvent(event);
    }
}

void Game::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    using velbric::assets::AudioEvent;
    Stage* s = staged<Stage>();
    if (s == nullptr || (event.type() != AudioEvent::STOP && event.type() != AudioEvent::FINISH) || !_flow->playing()) {
        return;  // Leaving is silent: nothing follows a line that it cuts.
    }
    auto& d = *_data;
    const auto* line = event.audio();
    // STOP counts like FINISH, so a line that is cut off during play still brings its follow-up.
    if (line == d.audio_vo_ss4_roundfin1().get() || line == d.audio_vo_ss4_roundfin2().get()) {
        s->timers.after(kNowPopAfter, [this] {
            auto& now = stage<Stage>();
            (now.round == 1 ? _data->audio_vo_ss4_roundnowpop1() : _data->audio_vo_ss4_roundnowpop2())->play();
        });
    } else if (line == d.audio_vo_ss5_idle1().get() || line == d.audio_vo_ss5_idle2().get()) {
        _tutorial.idleLineEnded();
    } else if (line == d.audio_vo_ss6_help1().get() || line == d.audio_vo_ss6_help2().get()) {
        // A help line that ends, or is cut, gives back the touches and restarts the wait for the
        // idle prompt.
        blockAll(false);
        _idle.reset();
    }
}

}  // namespace units::unit8::game
