/*
 * Runs the shape-catching game from the choice of a level to the rocket film and back to the menu.
 * `configureGame` builds the level on the `Stage`; a friend's arrival leads to `startNewRound`, a
 * wait and then `endTime`, which opens play. From there `step` moves the group and updates the
 * pieces, and the pieces' reports come back as reactions, stars and changes of friend. Flags on
 * the `Stage` steer this: `startPlay` opens walking and falling, `startTutorial` holds the game's
 * own pieces back, and `ended` turns away further rounds.
 */
#include "units/unit8/game2/Game_2.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/CountdownFrames.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit8/game2/Catcher.h"
#include "units/unit8/game2/PieceLayer.h"
#include "units/unit8/game2/Piece_Level_1.h"
#include "units/unit8/game2/Piece_Level_2.h"
#include "units/unit8/game2/Piece_Level_3.h"
#include "units/unit8/game2/PropertiesGame.h"
#include "units/unit8/game2/Tutorial.h"
#include "velbric/Debug.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit8::game2 {

using common::CommonLayout;
using shared::game::GameFlow;
using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr double kMusicVolume = 0.4;
constexpr double kFirstIdle = 7;
constexpr double kLaterIdle = 10;
constexpr double kRoundWait = 2.2;
constexpr double kArrowGrow = 1.5;
constexpr double kArrowDelay = 0.2;
constexpr double kLeftArrowDelay = 0.4;
constexpr double kStarFade = 0.3;
constexpr double kStarStagger = 0.25;
constexpr float kStarsY = 50;
constexpr float kStarGap = 56;
// Design units a frame at the start of a walk. While an arrow is held, `step` adds a growing
// amount: after `resetVelocity` the speed rises to 4.03, 4.08, 4.15 and so on, and stops growing
// after 20 frames at about 8.4.
constexpr double kStartStep = 4;
constexpr double kFirstAcceleration = 0.05;
constexpr double kAcceleration = 0.01;
constexpr double kAccelerationStep = 0.02;
constexpr double kTopAcceleration = 0.4;
constexpr double kCharacterIn = 4;
constexpr double kCharacterInDelay = 1;
constexpr double kColocateSpeed = 206;  // design units a second
constexpr double kCelebration = 2;
constexpr double kEndFade = 1;
constexpr double kRocketLoading = 4.8;
constexpr double kTakeOffGrow = 1.5;
constexpr double kTakeOffDelay = 0.2;
constexpr double kPayoff2After = 0.5;
constexpr double kBlasting = 2;
constexpr double kCheering = 3.5;
constexpr double kHomeFade = 0.3;
constexpr double kBackFade = 1;
constexpr int kWrongsBeforeReminder = 3;
/// From this idle prompt on (0 first) the scene walks the friend under a falling target.
constexpr int kHelpingRung = 1;
constexpr float kHelpCloseEnough = 10;
constexpr int kStartsWithTutorial = 2;

constexpr const char* kRecord = "shapedrop";

}  // namespace

int Game_2::starts()
{
    return static_cast<int>(shared::game::RunRecord::of(8, kRecord).counter);
}

// The data is made and loaded inside the base's initialiser because `FlowGame` is handed it there
// and the body already takes lines from it. Idle prompts keep quiet outside play and in the
// tutorial; after a prompt, `playAudioIdle` restarts the wait when its line ends.
Game_2::Game_2()
    : FlowGame([] {
          auto data = base::make<GameData>(std::nullopt, false);
          data->load();
          return data;
      }()),
      _idle(_delays, {.first = kFirstIdle,
                      .later = kLaterIdle,
                      .quiet = [this] { return !playing() || tutorialRuns(); },
                      .prompt = [this](int rung) { return playAudioIdle(rung); },
                      .holdsAtPrompt = true})
{
    _ends = base::make<shared::game::LineEnds>();
    auto& d = *_data;
    GameFlow::Setup setup{.pickLines = {d.audio_vo_sd1_level1(), d.audio_vo_sd1_level2(), d.audio_vo_sd1_level3()},
                          .homeFade = kHomeFade,
                          .loadingScreen = true,
                          .reloadSelection = true,
                          .backFade = kBackFade};
    setup.selection = shared::game::LevelSelection::Setup::usual(d);
    // The `Stage` that `play` makes is the one `configureGame` fetches with `staged<Stage>()` and
    // fills, so `begin` relies on it being there.
    makeFlow(std::move(setup), GameFlow::Game{.selector = [this] { return makeSelector(); },
                                              .picked = [this](int level) { picked(level); },
                                              .play = [](int) { return std::make_unique<Stage>(); },
                                              .begin = [this](int) { configureGame(); }});
    setLeavingStops(shared::media::kAll);
}

void Game_2::onDispose()
{
    // Line ends go before the base's disposal, since their callbacks reach for the stage and its
    // overlay.
    _ends->forgetAll();
    if (_properties) {
        _properties->dispose();
        _properties = nullptr;
    }
    FlowGame::onDispose();
}

Game_2::Stage::~Stage()
{
    // `tutorialScript` stays null in a game without the tutorial, so each script is tested before
    // it is disposed.
    for (auto* script : {&timeWait, &tutorialScript}) {
        if (*script) {
            (*script)->dispose();
        }
    }
}

Catcher& Game_2::drakko() const
{
    return *stage<Stage>().game->character()->drakko();
}

Catcher& Game_2::mippo() const
{
    return *stage<Stage>().game->character()->mippo();
}

// Follows `drakkoPlays`, which `changeCharacter` flips as soon as the outgoing friend sets off, so
// from then on this gives the incoming one.
Catcher& Game_2::character() const
{
    return stage<Stage>().drakkoPlays ? drakko() : mippo();
}

// The layer is kept as a plain node, and this cast finds the `Pieces` interface on the same
// object. It throws until `configureGame` has chosen the layer, and also for a layer that does not
// implement the interface.
Pieces& Game_2::pieces() const
{
    auto* pieces = dynamic_cast<Pieces*>(stage<Stage>().piecesNode.get());
    if (pieces == nullptr) {
        throw std::logic_error("Game_2.pieces(): no piece layer");
    }
    return *pieces;
}

// Looks for the tag inside the layer's `piece` template and returns null when the layer, the
// template or a matching animation is missing. The node still belongs to the template, so
// `presentBubble` works on a duplicate of its animation.
velbric::ui::AnimationNode* Game_2::pictureOf(const std::string& tag) const
{
    auto* layer = dynamic_cast<NodeGroup*>(stage<Stage>().piecesNode.get());
    if (layer == nullptr) {
        return nullptr;
    }
    auto piece = base::cast<NodeGroup>(layer->getNodeById("piece"));
    return piece ? dynamic_cast<velbric::ui::AnimationNode*>(piece->getNodeByTag(tag, false).get()) : nullptr;
}

// The level selection.

void Game_2::loadSelection()
{
    auto& d = *_data;
    for (const auto& picture : {d.animation_img_background(), d.animation_img_levels(), d.animation_btn_level1()}) {
        picture->loadResources();
    }
    for (const auto& sound :
         {d.audio_vo_sd1_level1(), d.audio_vo_sd1_level2(), d.audio_vo_sd1_level3(), d.audio_sfx_button(),
          d.audio_vo_sg2_chooselevel1(), d.audio_vo_sg1_wanttoplayagame(), d.audio_vo_sg1_choosealevel()}) {
        sound->loadResources();
    }
}

GameFlow::Selector Game_2::makeSelector()
{
    auto selector =
        _flow->selectorOf(commonData(), _data->layout_levelselector(), {"button1", "button2", "button3"}, this);
    auto music = _data->audio_music_shapedroploop();
    // A loop that is already playing is left alone, so making the selection again does not restart
    // the music.
    if (!music->playing()) {
        music->loadResources();
        music->setVolume(kMusicVolume);
        music->play(-1);
    }
    return selector;
}

void Game_2::picked(int level)
{
    // `configureGame` uses the level less one as an index into three layers, so a number outside 1
    // to 3 is pulled in: 0 becomes 1 and 5 becomes 3.
    _level = std::clamp(level, 1, 3);
    if (velbric::Debug::enabled()) {
        _properties = base::make<PropertiesGame>();
        // The callback copies the panel's values into `tunables`; a changed piece total shows in
        // the stars from the next `startNewRound`. The panel is kept in `_properties` because the
        // callback reads it from there.
        _properties->show("level" + std::to_string(_level), [this] {
            const auto& p = *_properties;
            tunables = {.velocityPieces = p._velocityPieces,
                        .time = p._time,
                        .numPiecesDistract = static_cast<double>(p._numPiecesDistract),
                        .round = static_cast<double>(p._round),
                        .pieceTotalRound = static_cast<double>(p._pieceTotal)};
        });
    }
}

// Building the game.

void Game_2::configureGame()
{
    auto& record = shared::game::RunRecord::of(8, kRecord);
    ++record.counter;
    // This start is already counted, so counts 1 and 2 bring the tutorial and count 3 goes
    // straight to the game.
    const bool withTutorial = record.counter <= kStartsWithTutorial;
    Stage& s = *staged<Stage>();
    s.timeWait = base::make<common::Script>(this, nullptr);
    s.game = _data->layout_game();
    addNode(s.game);
    s.overlay = commonData().layout_all();
    s.overlay->setButtonsListener(this);
    addNode(s.overlay);
    auto& g = *s.game;
    // Both friends get the scene before either of them moves, because their walks, reactions and
    // bubbles go through it.
    g.character()->mippo()->init(*this, _level);
    g.character()->drakko()->init(*this, _level);
    // Scale 0 also serves as a mark: `startNewRound` brings the arrows out only if the right one
    // still has it, so arrows already shown do not grow a second time.
    for (const auto& arrow : {g.btn_left(), g.btn_right()}) {
        arrow->setScale(0);
        arrow->setState(GameData::SEQUENCE_BTN_LEFT_STATE_ICON, -1);
    }
    // Touches land on these separate areas, not on the drawn arrows. They stay closed until
    // `endTime` or `endTutorial` opens them.
    for (const auto& area : {g.btnleft(), g.btnright()}) {
        area->setTouchListener(static_cast<Node*>(this));
        area->setTouchable(false);
    }
    g.pb_countdown()->setVisible(false);
    s.stars = std::make_unique<shared::game::StarRow>(g.stars(), base::cast<NodeGroup>(g.getNodeById("star")),
                                                      shared::game::StarRow::Place{.y = kStarsY, .gap = kStarGap});
    // One layer stays: level 2 picks index 1, and the other two are removed. `piecesNode` has to
    // be set before the call to `pieces()` below.
    const std::array<base::Ref<Node>, 3> layers{g.objects_level_1(), g.objects_level_2(), g.objects_level_3()};
    s.piecesNode = layers.at(static_cast<std::size_t>(_level - 1));
    for (const auto& layer : layers) {
        if (layer != s.piecesNode) {
            layer->removeFromParent(true);
        }
    }
    pieces().init(*_data, *this);
    g.character()->drakko()->setVisible(true);
    g.character()->mippo()->setVisible(false);
    if (withTutorial) {
        s.startTutorial = true;
        s.tutorialScript = base::make<common::Script>(this, s.overlay);
        s.overlay->setMode(CommonLayout::MODE_SKIP_TOP_LEFT);
        g.tutorial()->init(*this, drakko(), *_data, *s.tutorialScript, *g.btn_left(), *g.btn_right());
    } else {
        s.overlay->setMode(CommonLayout::MODE_HOME);
        g.tutorial()->removeFromParent(true);
    }
    // Comes last, because the end of this walk starts the tutorial or the first round, and both
    // need what is built above.
    drakko().moveIntoScene(true);
}

// The rounds.

void Game_2::startNewRound()
{
    // Friends call this at the end of a walk, which may come when there is no level any more or
    // the celebration has begun; then nothing is counted or started.
    Stage* s = staged<Stage>();
    if (s == nullptr || !s->game || s->ended) {
        return;
    }
    // `Catcher::arrived` reads this count to tell whether the first friend still has a round to
    // start.
    ++s->roundsStarted;
    auto& g = *s->game;
    if (g.tutorial()) {
        s->startTutorial = false;
        g.tutorial()->removeFromParent(true);
    }
    if (g.btn_right()->scaleX() == 0) {
        showButtons();
    }
    // The script is emptied and filled anew for each round. The first waits 2.2 s and then runs
    // the countdown, which calls `endTime` when it is done; later rounds go from the wait straight
    // to `endTime`.
    s->timeWait->reset();
    if (s->firstRound) {
        s->firstRound = false;
        s->timeWait->wait(kRoundWait).call([this] { startCountDown(); }).audio(_data->audio_vo_gm31_threetwoone());
    } else {
        s->timeWait->wait(kRoundWait).call([this] { endTime(); });
    }
    s->timeWait->play();
    s->stars->fresh(static_cast<int>(tunables.pieceTotalRound), {.fade = kStarFade, .stagger = kStarStagger});
}

void Game_2::startCountDown()
{
    auto& numbers = *stage<Stage>().game->pb_countdown();
    shared::playCountdown(numbers, stage<Stage>().game.get(), [this] { endTime(); });
}

void Game_2::endTime()
{
    // Play opens here: the arrows answer, the pieces start and `startPlay` lets `step` through.
    // The overlay is made visible because skipping the tutorial hides it.
    Stage& s = stage<Stage>();
    s.overlay->setVisible(true);
    s.overlay->setMode(CommonLayout::MODE_BACK_HELP);
    s.overlay->setButtonsListener(this);
    character().goIdleBucket();
    s.game->btnleft()->setTouchable(true);
    s.game->btnright()->setTouchable(true);
    pieces().startNewRound();
    s.startTutorial = false;
    s.startPlay = true;
    // The wait goes on from where the round change held it; after a tutorial, which never set
    // one, it starts afresh.
    _idle.hold(false);
    if (!_idle.running()) {
        _idle.reset(false);
    }
}

void Game_2::step(double seconds)
{
    Stage* s = staged<Stage>();
    if (s == nullptr || !s->game) {
        return;
    }
    // Walking and falling go by steps a frame; the spawn period counts seconds.
    if (s->startTutorial && s->game->tutorial()) {
        // The tutorial is updated ahead of the `startPlay` test, since it runs before any round
        // has opened play.
        s->game->tutorial()->update(seconds, drakko().colision());
    }
    if (!s->startPlay) {
        return;
    }
    // `startPlay` can be on during the tutorial, as `moveDrakkoDirection` sets it to let the group
    // walk, so the game's own pieces need this second test to stay still.
    if (!s->startTutorial) {
        pieces().update(seconds, character().colision());
    }
    auto& group = *s->game->character();
    // The edge is tested before the step is added, so the group can pass it by less than one step.
    if (s->startWalking) {
        if (_direction == "Left" && group.x() > kLeftEdge) {
            group.setX(group.x() - static_cast<float>(_velotityX));
        } else if (_direction == "Right" && group.x() < kRightEdge) {
            group.setX(group.x() + static_cast<float>(_velotityX));
        }
        // The friend stops within 10 units plus one step of the goal, 14 at a speed of 4, so a
        // single step cannot carry it across unnoticed. A negative `helpTo` means there is no
        // goal.
        if (s->helpTo >= 0 && std::abs(group.x() - s->helpTo) < kHelpCloseEnough + static_cast<float>(_velotityX)) {
            s->helpTo = -1;
            stopWalking();
        }
    }
    // Applies while an arrow is held. A walk begun by `helpAlong` leaves `velocity` off and so
    // keeps an even speed.
    if (s->velocity && _addVelocity < kTopAcceleration) {
        _addVelocity += kAccelerationStep;
        _velotityX += _addVelocity;
    }
}

// Walking.

void Game_2::onTouchEvent(velbric::core::TouchEvent& event)
{
    Node* node = event.node();
    if (node == nullptr || !inGame()) {
        return;
    }
    const std::string& tag = node->tag();
    if (tag != GameData::TAG_BTN_LEFT && tag != GameData::TAG_BTN_RIGHT) {
        return;
    }
    Stage& s = stage<Stage>();
    const bool left = tag == GameData::TAG_BTN_LEFT;
    auto& arrow = left ? *s.game->btn_left() : *s.game->btn_right();
    const auto& touch = event.touch();
    // A press takes over from the scene's own help by clearing `helpTo`, and it cancels the idle
    // wait. The wait begins afresh on release, except in the tutorial.
    if (touch.isBegan()) {
        s.helpTo = -1;
        arrow.setState(GameData::SEQUENCE_BTN_LEFT_STATE_ICON_TAPPED, -1);
        walk(left ? "Left" : "Right");
        s.velocity = true;
        _idle.cancel();
        if (s.startTutorial && s.game->tutorial()) {
            s.game->tutorial()->touched();
        }
    } else if (touch.isEnded()) {
        arrow.setState(GameData::SEQUENCE_BTN_LEFT_STATE_ICON, -1);
        stopWalking();
        s.velocity = false;
        resetVelocity();
        if (!s.startTutorial) {
            _idle.reset(false);
        }
    }
}

void Game_2::walk(const std::string& direction)
{
    // Sets the direction and the flag by which `step` moves the group; `Catcher::move` turns the
    // friend and plays the walk but leaves its position alone. The child's press and `helpAlong`
    // both come through here.
    _direction = direction;
    stage<Stage>().startWalking = true;
    character().move(direction);
}

void Game_2::stopWalking()
{
    stage<Stage>().startWalking = false;
    character().stop();
}

void Game_2::resetVelocity()
{
    _velotityX = kStartStep;
    _addVelocity = kAcceleration;
}

void Game_2::blockScene()
{
    // Ends the walk under way without calling the friend's `stop`, so the caller chooses what it
    // does next: walk out, walk to the middle or celebrate. The idle wait stays held until
    // `endTime` releases it.
    Stage& s = stage<Stage>();
    s.game->btnleft()->setTouchable(false);
    s.game->btnright()->setTouchable(false);
    s.velocity = false;
    s.startWalking = false;
    s.helpTo = -1;
    resetVelocity();
    s.game->btn_left()->setState(GameData::SEQUENCE_BTN_LEFT_STATE_ICON, -1);
    s.game->btn_right()->setState(GameData::SEQUENCE_BTN_LEFT_STATE_ICON, -1);
    _idle.hold(true);
}

// What the pieces report.

void Game_2::showObjects(const std::string& tag, base::Ref<velbric::assets::Audio> line)
{
    // Goes to whoever `character()` gives: after `changeCharacter` that is the incoming friend,
    // who is not standing yet and keeps the shape until it arrives.
    character().showObjects(tag, std::move(line));
}

void Game_2::statusPiece(const std::string& type)
{
    // Any type but "error" counts as a right catch and clears the run of wrong ones: wrong, wrong,
    // right, wrong leaves the count at 1, while three wrong in a row bring the reminder and set it
    // back to 0. In the tutorial no stars are lit and wrong shapes are not counted.
    Stage& s = stage<Stage>();
    if (type == "error") {
        character().statusPiece("error");
        _data->audio_sfx_wrongshape()->play();
        // A child who catches only the wrong shapes hears and sees the round's shape again.
        if (!s.startTutorial && ++s.wrongInRow >= kWrongsBeforeReminder) {
            s.wrongInRow = 0;
            pieces().sendObjects();
        }
        return;
    }
    s.wrongInRow = 0;
    _data->audio_sfx_rightshape()->play();
    character().statusPiece(type);
    if (!s.startTutorial) {
        s.stars->lightNext();
    }
}

void Game_2::changeCharacter()
{
    // The order matters: the walk out goes to the current friend and only then is `drakkoPlays`
    // flipped, so `endMovementCharacter`, called 2 s later, brings in the other one.
    Stage& s = stage<Stage>();
    blockScene();
    character().moveOutScene();
    s.drakkoPlays = !s.drakkoPlays;
}

void Game_2::endMovementCharacter()
{
    Stage* s = staged<Stage>();
    if (s == nullptr || !s->game || s->ended) {
        return;
    }
    // The incoming friend works out its off-stage start from the group's x in `moveIntoScene`, and
    // the 1 s delay means the group has not moved by then.
    auto& group = *s->game->character();
    tween::to(&group, kCharacterIn, {.x = kMiddle}).ease(tween::ease::linear).delay(kCharacterInDelay);
    character().setVisible(true);
    character().moveIntoScene(false);
}

void Game_2::colocatedCharacter()
{
    // Brings Drakko to the middle by a tween instead of through `step`, whose walking flag
    // `blockScene` clears. The time follows the distance: 412 units at 206 a second take 2 s.
    Stage& s = stage<Stage>();
    blockScene();
    auto& group = *s.game->character();
    const double x = group.x();
    drakko().move(x < kMiddle ? "Right" : "Left");
    const double seconds = std::abs(kMiddle - x) / kColocateSpeed;
    tween::to(&group, seconds, {.x = kMiddle}).ease(tween::ease::linear).onComplete(s.game.get(), [this] {
        endColocated();
    });
}

void Game_2::endColocated()
{
    // `stop` comes first because it plays the idle state, which would otherwise replace the one
    // `endAnimacionInto` sets. The shape is sent before the round starts, so it is announced ahead
    // of the countdown.
    drakko().stop();
    pieces().sendObjects();
    drakko().endAnimacionInto();
}

// The tutorial's hold on the scene.

void Game_2::moveDrakkoIntoScene()
{
    drakko().initWlakingTutorial();
}

void Game_2::showButtons()
{
    auto& g = *stage<Stage>().game;
    tween::to(g.btn_right(), kArrowGrow, {.scale = 1}).ease(tween::ease::elasticOut()).delay(kArrowDelay);
    tween::to(g.btn_left(), kArrowGrow, {.scale = 1}).ease(tween::ease::elasticOut()).delay(kLeftArrowDelay);
}

void Game_2::moveDrakkoDirection(const std::string& direction)
{
    _direction = direction;
    drakko().move(direction);
    stage<Stage>().startWalking = true;
    stage<Stage>().startPlay = true;
}

void Game_2::stopDrakko()
{
    drakko().stop();
    stage<Stage>().startWalking = false;
}

void Game_2::endTutorial()
{
    // Opens the arrows only; the tutorial's node stays in the layout until `startNewRound` removes
    // it.
    stage<Stage>().game->btnleft()->setTouchable(true);
    stage<Stage>().game->btnright()->setTouchable(true);
}

void Game_2::hideCommonLayout()
{
    stage<Stage>().overlay->setVisible(false);
}

// Idle prompts and help.

bool Game_2::playAudioIdle(int rung)
{
    // Two lines take turns, and the help button is shut until the line ends so that a help line
    // cannot talk over it. That end also restarts the idle wait. The first prompt, rung 0, just
    // speaks; from rung 1 on `helpAlong` may walk the friend too.
    Stage& s = stage<Stage>();
    s.overlay->help()->setTouchable(false);
    auto line = _audioIdleSelec == 0 ? _data->audio_vo_sd5_idle1() : _data->audio_vo_sd6_help2();
    _audioIdleSelec = _audioIdleSelec == 0 ? 1 : 0;
    _firstAudio = true;
    _ends->play(line, s.game.get(), [this] {
        stage<Stage>().overlay->help()->setTouchable(true);
        _idle.reset(false);
    });
    if (rung >= kHelpingRung) {
        helpAlong();
    }
    return true;
}

void Game_2::playAudioHelp()
{
    // A press can come in the middle of an idle wait, so the wait is held while the line runs,
    // then released and started from the beginning.
    Stage& s = stage<Stage>();
    s.overlay->help()->setTouchable(false);
    _idle.hold(true);
    auto line = _audioHelpSelec == 0 ? _data->audio_vo_sd6_help1() : _data->audio_vo_sd6_help2();
    _audioHelpSelec = _audioHelpSelec == 0 ? 1 : 0;
    _ends->play(line, s.game.get(), [this] {
        stage<Stage>().overlay->help()->setTouchable(true);
        _idle.hold(false);
        _idle.reset(false);
    });
}

void Game_2::helpAlong()
{
    // Picks the target shape with the greatest y, the one furthest down, and walks towards the x
    // it has now; `step` ends the walk. Of targets at y 200 and 350 the second is chosen. Nothing
    // happens when no target is falling or the friend is already within 10 units.
    Stage& s = stage<Stage>();
    const auto& spawner = pieces().spawner();
    const NodeGroup* lowest = nullptr;
    for (const auto& group : spawner.falling()) {
        if (spawner.isTarget(Spawner::shownTag(*group)) && (lowest == nullptr || group->y() > lowest->y())) {
            lowest = group.get();
        }
    }
    if (lowest == nullptr) {
        return;
    }
    const float x = lowest->x();
    const float at = s.game->character()->x();
    if (std::abs(x - at) < kHelpCloseEnough) {
        return;
    }
    s.helpTo = x;
    walk(x < at ? "Left" : "Right");
}

// The end: the celebration, the rocket and the way to the menu.

void Game_2::endGame()
{
    Stage& s = stage<Stage>();
    // Set first, because `startNewRound` and `endMovementCharacter` test it and would otherwise go
    // on with another round. From here the celebration takes 2 s and the fade 1 s before the film.
    s.ended = true;
    _idle.cancel();
    blockScene();
    character().goCelebrateEnd();
    auto* owner = s.game.get();
    _delays.after(kCelebration, owner, [this, owner] {
        tween::to(this, kEndFade, {.alpha = 0}).onComplete(owner, [this] {
            // Dropped with the level: a back during the celebration takes the rocket with it.
            _delays.after(0, stage<Stage>().game.get(), [this] { goEndGame(); });
        });
    });
}

void Game_2::goEndGame()
{
    Stage& s = stage<Stage>();
    blockScene();
    s.startPlay = false;
    s.overlay->setMode(CommonLayout::MODE_NONE);
    s.game->setVisible(false);
    s.film = base::make<shared::Film>();
    s.film->setTouchable(false);
    addNodeAt(s.film, 0);
    // Section ends carry the film forward: the first leads to `launched`, which loops the waiting
    // section until the button is pressed, and the section that `startFly` plays leads to `flown`.
    // Both handlers are in place before the first section starts.
    s.film->onSectionEnd(GameData::VIDEO_MIPPO_AND_DRAKKO_SECTION_LAUNCHS_THE_ROCKET,
                         [this](velbric::assets::VideoTexture&) { launched(); });
    s.film->onSectionEnd(GameData::VIDEO_MIPPO_AND_DRAKKO_SECTION_FILLING_THE_ROCKET,
                         [this](velbric::assets::VideoTexture&) { flown(); });
    s.film->play(*_data->video_mippo_and_drakko(), GameData::VIDEO_MIPPO_AND_DRAKKO_SECTION_LAUNCHS_THE_ROCKET);
    _data->atlas_endgame()->loadResources();
    s.endgame = _data->layout_endgame();
    s.endgame->btndespegar()->setActionListener(this);
    s.endgame->btndespegar()->setScale(0);
    _data->audio_vo_sd4_payoff1()->play();
    auto loading = _data->audio_sfx_rocketloading();
    _delays.after(kRocketLoading, s.film.get(), [loading] { loading->play(); });
    // Brings back the scene that `endGame` faded out, as the film is a child of it and shares its
    // alpha.
    tween::to(this, kEndFade, {.alpha = 1});
}

void Game_2::launched()
{
    Stage& s = stage<Stage>();
    s.film->play(*_data->video_mippo_and_drakko(), GameData::VIDEO_MIPPO_AND_DRAKKO_SECTION_WAITING_LOOP, -1);
    addNode(s.endgame);
    auto payoff2 = _data->audio_vo_sd4_payoff2();
    // The second line comes 0.7 s after this point: 0.2 s until the button begins to grow and 0.5
    // s more. The button's layout joins the scene only now, so it cannot be pressed during the
    // first section.
    tween::to(s.endgame->btndespegar(), kTakeOffGrow, {.scale = 1})
        .ease(tween::ease::elasticOut())
        .delay(kTakeOffDelay)
        .onStart(s.endgame.get(), [this, payoff2] {
            _delays.after(kPayoff2After, stage<Stage>().endgame.get(), [payoff2] { payoff2->play(); });
        });
}

void Game_2::startFly()
{
    Stage& s = stage<Stage>();
    // Lets one press through, so the film section, the sounds and the change of music start once.
    if (s.tookOff) {
        return;
    }
    s.tookOff = true;
    auto& button = *s.endgame->btndespegar();
    button.setTouchable(false);
    tween::to(&button, kTakeOffGrow, {.scale = 0}).ease(tween::ease::quadIn).delay(kTakeOffDelay);
    _data->audio_music_shapedroploop()->stop();
    auto ambient = _data->audio_music_shapedropambient();
    ambient->setVolume(kMusicVolume);
    ambient->play();
    auto blasting = _data->audio_sfx_rocketblasting();
    auto cheering = _data->audio_sfx_cheering();
    _delays.after(kBlasting, s.film.get(), [blasting] { blasting->play(); });
    _delays.after(kCheering, s.film.get(), [cheering] { cheering->play(); });
    s.film->play(*_data->video_mippo_and_drakko(), GameData::VIDEO_MIPPO_AND_DRAKKO_SECTION_FILLING_THE_ROCKET);
}

void Game_2::flown()
{
    tween::to(this, kEndFade, {.alpha = 0}).onComplete(this, [this] { leaveToMenu(); });
}

// Buttons.

void Game_2::home()
{
    // While a level is being chosen the flow does the leaving. Otherwise the scene fades itself
    // out in 0.3 s, with the idle wait cancelled so that no prompt speaks over the fade.
    if (_flow->selecting()) {
        _flow->home();
        return;
    }
    // In a game that has not started playing: straight to the unit menu.
    _idle.cancel();
    tween::to(this, kHomeFade, {.alpha = 0}).onComplete(this, [this] { leaveToMenu(); });
}

void Game_2::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = event.button();
    const std::string& tag = button->tag();
    auto& c = commonData();
    if (tag == c.tag_common_home()) {
        home();
    } else if (tag == c.tag_common_back()) {
        // Back answers once: a second one in its fade would kill the flow's fade (a tween of the
        // scene) with the celebration's, and leave the level playing with no way out.
        if (Stage* s = staged<Stage>(); s != nullptr && s->game && !s->film && _flow->playing()) {
            button->setTouchable(false);
            // The celebration's wait and fade go with the level: no rocket after a back.
            _delays.cancelAll();
            tween::killTweensOf(this);
            // The fade just killed may have left the scene half transparent, so it is made whole
            // before the flow runs its own.
            setAlpha(1);
            _idle.cancel();
            _ends->forgetAll();
            if (_firstAudio) {
                // Once an idle line has played, both waits become 7 s, so later prompts no longer
                // take 10 s.
                _idle.setWaits(kFirstIdle, kFirstIdle);
            }
            _flow->back();
        }
    } else if (tag == c.tag_common_help()) {
        if (playing() && !tutorialRuns()) {
            playAudioHelp();
        }
    } else if (tag == c.tag_common_skip()) {
        if (Stage* s = staged<Stage>(); s != nullptr && s->game && s->game->tutorial()) {
            // The button is shut at once so the skip is not given twice. The overlay hidden here
            // comes back in `endTime`.
            button->setTouchable(false);
            s->game->tutorial()->skiptTutorial();
            hideCommonLayout();
        }
    } else if (tag == GameData::TAG_BTNDESPEGAR) {
        if (inPayoff()) {
            startFly();
        }
    } else {
        // Tags the scene does not handle itself go on to the flow.
        _flow->press(*button);
    }
}

}  // namespace units::unit8::game2
