/*
 * Runs the crane game from the level selection to the end screen. The constructor hands the flow
 * its callbacks: one makes the selection, one builds a Stage for the chosen level, and one starts
 * the tutorial if that stage has one. While a stage is up, step advances its waits and its water,
 * and button events go to its level, its tutorial or the flow. A finished or skipped tutorial is
 * replaced by a fresh stage of the same level, and showEndGame fades a stage over to its end
 * screen.
 */
#include "units/unit10/game/Game.h"

#include <algorithm>
#include <string>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/RunRecord.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit10::game {

using shared::game::GameFlow;
using velbric::core::Node;

namespace {

constexpr double kFirstPrompt = 2;  // the selection hurries: its first prompt 2 s after its line
constexpr double kCoverFade = 1;
constexpr double kEndHornAfter = 0.5;
constexpr double kEndCoverAfter = 1.6;
constexpr double kEndScreenAfter = kEndCoverAfter + kCoverFade;
constexpr double kMusicFade = 1;
constexpr double kLevelFade = 0.8;
// The tutorial's hand and its waits, in seconds.
constexpr double kHandGlide = 1.2;
constexpr double kBoatIn = 4.3;
constexpr double kHelpFromX = 985;
constexpr double kHelpFromY = 496;

// Levels 1 and 3 share one record, so a tutorial start of level 1 counts for level 3 too; level 2
// has its own.
shared::game::RunRecord& record(int level)
{
    return shared::game::RunRecord::of(10, level == 2 ? "crane2" : "crane");
}

}  // namespace

// Static because it runs as the argument of the base class constructor, before there is a Game to
// call it on.
base::Ref<GameData> Game::readData()
{
    auto data = base::make<GameData>(std::nullopt, false);
    data->load();
    return data;
}

Game::Game() : FlowGame(readData())
{
    auto& d = *_data;
    GameFlow::Setup setup{.pickLines = {d.audio_vo_sp1_level1(), d.audio_vo_sp1_level2(), d.audio_vo_sp1_level3()},
                          .loadingScreen = true,
                          .loadingPicture = d.animation_loading_shipping_patterns(),
                          .stops = shared::media::kAll & ~shared::media::kMusic,
                          .reloadSelection = true,
                          .backFade = kCoverFade};
    setup.selection = shared::game::LevelSelection::Setup::usual(d);
    setup.selection.firstPrompt = kFirstPrompt;
    makeFlow(std::move(setup), GameFlow::Game{.selector = [this] { return makeSelector(); },
                                              .play =
                                                  [this](int level) {
                                                      auto& r = record(level);
                                                      // The start is counted as the stage is made, so a
                                                      // tutorial that is skipped counts too. With the
                                                      // counter at 0 and 1 the tutorial opens the level;
                                                      // at 2 the test 2 < 2 fails and the level starts at
                                                      // once.
                                                      const bool tutorial = r.counter < kTutorialStarts;
                                                      if (tutorial) {
                                                          ++r.counter;
                                                      }
                                                      return makeStage(level, tutorial);
                                                  },
                                              .begin =
                                                  [this](int /*level*/) {
                                                      if (Stage* s = staged<Stage>(); s != nullptr && s->tutorial) {
                                                          runTutorial(*s);
                                                      }
                                                  },
                                              .cover = [this] { return base::Ref<Node>(_data->reference_cover()); }});
}

void Game::loadSelection()
{
    auto& d = *_data;
    // makeStage unloads this atlas once a level is chosen, so it has to be loaded again before the
    // selection is shown anew.
    d.atlas_level()->loadResources();
    for (const auto& line : {d.audio_sfx_button(), d.audio_vo_sg1_wanttoplayagame(), d.audio_vo_sg1_choosealevel(),
                             d.audio_vo_sg2_chooselevel1(), d.audio_vo_sp1_level1(), d.audio_vo_sp1_level2(),
                             d.audio_vo_sp1_level3(), d.audio_music_shipping_patterns()}) {
        line->loadResources();
    }
}

void Game::step(double seconds)
{
    if (Stage* s = staged<Stage>()) {
        s->delays.advance(seconds);
        s->water->update(seconds);
    }
}

GameFlow::Selector Game::makeSelector()
{
    auto music = _data->audio_music_shipping_patterns();
    // Music that is still playing is left alone, so coming back to the selection does not start it
    // over.
    if (!music->playing()) {
        music->play(-1);
        music->setVolume(kMusicVolume);
    }
    return _flow->selectorOf(commonData(), _data->layout_level(), {"button1", "button2", "button3"}, this);
}

Game::Stage::Stage(Game& g, int l) : game(g), level(l), delays(g), ends(base::make<shared::game::LineEnds>()) {}

// Members are destroyed after this body has run, so the level is stopped while the crane and the
// delays it works with still exist. Pending line ends are forgotten before their holder is
// disposed.
Game::Stage::~Stage()
{
    if (rows) {
        rows->stop();
    }
    if (stacks) {
        stacks->stop();
    }
    if (tutorial) {
        tutorial->dispose();
    }
    ends->forgetAll();
    ends->dispose();
}

void Game::Stage::leaving()
{
    if (rows) {
        rows->stop();
    }
    if (stacks) {
        stacks->stop();
    }
    // showEndGame starts this music for the stage, so it is stopped as the stage leaves; the
    // selection's own music is started again by makeSelector.
    auto fiesta = game.data().audio_music_shipping_fiesta();
    if (fiesta->playing()) {
        fiesta->stop();
    }
}

void Game::Stage::touchableHelp(bool touchable)
{
    commonLayout->help()->setTouchable(touchable);
}

void Game::Stage::showEndGame()
{
    // A second call would add another cover and draw from the bags again.
    if (ending) {
        return;
    }
    ending = true;
    auto& d = game.data();
    d.audio_sfx_sp7_boathorn()->playDelayed(kEndHornAfter);
    cover = d.reference_cover();
    cover->setAlpha(0);
    cover->setTouchable(false);
    game.addNode(cover);
    // The cover was just added on top, so the common buttons are raised above it again.
    commonLayout->toFront();
    delays.after(kEndCoverAfter, cover.get(), [this] { tween::to(cover, kCoverFade, {.alpha = 1}); });
    // The bags belong to the Game and outlive the stage, so the draws carry on from one end to the
    // next.
    end = std::make_unique<GameEnd>(nodeGame->theend(), d, delays, level, game._captains.draw(), game._kinds.draw());
    // The cover starts to fade in at 1.6 s and takes 1 s, so at 2.6 s it is opaque. The level's
    // nodes are hidden and the music changes behind it, then it fades out again to uncover the
    // end.
    delays.after(kEndScreenAfter, cover.get(), [this] {
        nodeGame->play()->setVisible(false);
        nodeGame->grua()->setVisible(false);
        nodeGame->via()->setVisible(false);
        tween::to(cover, kCoverFade, {.alpha = 0});
        auto& data = game.data();
        data.audio_music_shipping_patterns()->stop(kMusicFade);
        auto fiesta = data.audio_music_shipping_fiesta();
        fiesta->play(-1);
        fiesta->setVolume(kFiestaVolume);
    });
    game.flow().end(*end, kEndScreenAfter);
}

std::unique_ptr<Game::Stage> Game::makeStage(int level, bool tutorial)
{
    _data->atlas_level()->unloadResources();
    auto stage = std::make_unique<Stage>(*this, level);
    buildStage(*stage, tutorial);
    return stage;
}

// Fills a stage that the flow may already hold, as after a tutorial. The order matters: the
// layouts come first because touchableHelp, the crane and the level use them, and the crane comes
// before the level that is given a reference to it. The level is started by init at the very end,
// when the tutorial's script exists as well.
void Game::buildStage(Stage& s, bool tutorial)
{
    auto* stage = &s;
    const int level = s.level;
    stage->nodeGame = _data->layout_game();
    addNode(stage->nodeGame);
    stage->commonLayout = commonData().layout_all();
    stage->commonLayout->setButtonsListener(this);
    stage->commonLayout->setMode(tutorial ? common::CommonLayout::MODE_SKIP_HELP
                                          : common::CommonLayout::MODE_BACK_HELP);
    addNode(stage->commonLayout);
    setButtonsListener(this);  // the platforms, the slots and the check button
    stage->touchableHelp(false);
    stage->grua = std::make_unique<Grua>(stage->nodeGame->grua(), *_data);
    stage->water = std::make_unique<Water>(stage->nodeGame->water());
    if (level == 2) {
        stage->stacks = std::make_unique<Level_2>(*stage, *_data, *stage->grua, stage->nodeGame->play(), tutorial);
    } else {
        const RowDesign& design = level == 3 ? kLevel3 : kLevel1;
        stage->rows = std::make_unique<Level_1>(*stage, *_data, *stage->grua, stage->nodeGame->play(), design,
                                                tutorial ? std::optional<Row>(kTutorialRow) : std::nullopt);
    }
    if (tutorial) {
        stage->tutorial = base::make<common::Script>(this, stage->commonLayout);
    } else {
        auto play = stage->nodeGame->play();
        play->setAlpha(0);
        tween::to(play, kLevelFade, {.alpha = 1});
    }
    if (stage->stacks) {
        stage->stacks->init();
    } else {
        stage->rows->init();
    }
}

void Game::runTutorial(Stage& stage)
{
    if (stage.stacks) {
        runStairsTutorial(stage);
        return;
    }
    auto& d = *_data;
    auto& rows = *stage.rows;
    auto& s = *stage.tutorial;
    // Platforms count from 0 here, so tap(2) is the one whose id ends in 3. The inner lambda
    // copies the number because the outer parameter is gone by the time the script calls it.
    auto tap = [&rows](int platform) { return [&rows, platform] { rows.moveBoard(platform); }; };
    // The hand loads the tutorial's boat: Drakko's box, then Mippo's, then it checks the row.
    s.async()
        .audio(d.audio_vo_sp2_tutorial1())
        .wait(kBoatIn)
        .audio(d.audio_vo_sp2_tutorial2())
        .handPosition(512, 700)
        .handVisible()
        .handTarget(rows.plataform(2).tap(), kHandGlide, true)
        .call(tap(2))
        .async()
        .audio(d.audio_vo_sp2_tutorial3())
        .wait(Grua::kToLanding + 0.4)
        .handTarget(rows.plataform(1).tap(), kHandGlide, true)
        .call(tap(1))
        .async()
        .audio(d.audio_vo_sp2_tutorial4())
        .wait(Grua::kToLanding + 1.5 + 0.3)
        .async()
        .audio(d.audio_vo_sp2_tutorial5())
        .handTarget(rows.cabin().check(), kHandGlide, true)
        .wait()
        .call([&rows] { rows.pushButton(); })
        .audio(d.audio_vo_sp2_tutorial6())
        .handPosition(static_cast<int>(kHelpFromX), static_cast<int>(kHelpFromY))
        .async()
        .audio(d.audio_vo_nb7_ifyouneedhelp())
        .handHelp(1, true)
        .wait()
        .onFinish([this] { _delays.after(0, [this] { startLevelProper(); }); })
        .onSkip([this] { _delays.after(0, [this] { startLevelProper(); }); });
    // Finishing and skipping both go through the game's own delays, not the stage's:
    // startLevelProper drops this stage and its script, so it is kept out of the script's
    // callback.
    s.play();
}

void Game::runStairsTutorial(Stage& stage)
{
    auto& d = *_data;
    auto& stacks = *stage.stacks;
    auto& s = *stage.tutorial;
    // The hand shows the stairs' next step: the stack of four, carried into container 4, then the check.
    s.async()
        .audio(d.audio_vo_sp3_lvl2go1())
        .wait(kBoatIn)
        .audio(d.audio_vo_sp2a_tutorial2())
        .handPosition(512, 700)
        .handVisible()
        .async()
        .audio(d.audio_vo_sp2a_tutorial3())
        .handTarget(stacks.platformTap(1), kHandGlide, true)
        .wait()
        .call([&stacks] { stacks.movePlataform(1); })
        .wait(Grua::kToLanding + 1.5 + 0.3)
        .async()
        .audio(d.audio_vo_sp2a_tutorial4())
        .handTarget(stacks.cabin().check(), kHandGlide, true)
        .wait()
        .call([&stacks] { stacks.pushButton(); })
        .wait(1)
        .handPosition(static_cast<int>(kHelpFromX), static_cast<int>(kHelpFromY))
        .async()
        .audio(d.audio_vo_nb7_ifyouneedhelp())
        .handHelp(1, true)
        .wait()
        .onFinish([this] { _delays.after(0, [this] { startLevelProper(); }); })
        .onSkip([this] { _delays.after(0, [this] { startLevelProper(); }); });
    s.play();
}

// Replaces the tutorial's stage with a playable one of the same level. Should it be called twice,
// the second call finds a stage without a tutorial and returns, so the running level is not
// rebuilt.
void Game::startLevelProper()
{
    Stage* s = staged<Stage>();
    if (s == nullptr || !s->tutorial) {
        return;
    }
    // The flow clears the screen as it drops the tutorial's stage: the level is built after.
    _flow->restart(std::make_unique<Stage>(*this, s->level));
    // Fetched again because the pointer taken above belongs to the stage that was dropped.
    buildStage(*staged<Stage>(), false);
}

// In an id such as a3#12 the '#' is at 2, so character 1 is read and gives 3. Without a '#', find
// returns npos, the size is the smaller value and the last character is read. A single digit is
// taken, so numbers reach 9 at most; an empty id gives 0.
void Game::play(Stage& s, const std::string& tag, const std::string& parent)
{
    // Ids of copies carry a "#" and a number after the scene file's id: the digit before it counts.
    const int number = parent.size() > 0 ? parent.at(std::min(parent.find('#'), parent.size()) - 1) - '0' : 0;
    if (tag == GameData::TAG_CHECK) {
        if (s.stacks) {
            s.stacks->pushButton();
        } else if (s.rows) {
            s.rows->pushButton();
        }
    } else if (tag == GameData::TAG_PLATFORM) {
        if (s.stacks) {
            s.stacks->movePlataform(number - 1);
        } else if (s.rows) {
            s.rows->moveBoard(number - 1);
        }
    } else if (s.stacks) {
        s.stacks->pushBox(number);
    } else if (s.rows) {
        s.rows->pushBox();
    }
}

// Tags are tested in order: the common buttons, then the stage's own, and the rest goes to the
// flow. Platform, slot and check buttons share a tag within their kind, so the parent's id is
// passed on to tell which one was tapped.
void Game::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const auto& button = *event.button();
    const std::string& tag = button.tag();
    auto& common = commonData();
    Stage* s = staged<Stage>();
    if (tag == common.tag_common_home()) {
        _flow->home();
    } else if (tag == common.tag_common_back()) {
        _flow->back();
    } else if (tag == common.tag_common_skip()) {
        if (s != nullptr && s->tutorial) {
            s->tutorial->skip();
        }
    } else if (tag == common.tag_common_help()) {
        if (s != nullptr && !s->tutorial && (s->rows || s->stacks)) {
            // Turned off before the level is asked, so that a second tap cannot ask for help again
            // meanwhile.
            s->commonLayout->help()->setTouchable(false);
            if (s->stacks) {
                s->stacks->help(BoatLevel::Help::PushButton);
            } else {
                s->rows->help(BoatLevel::Help::PushButton);
            }
        }
    } else if (s != nullptr &&
               (tag == GameData::TAG_PLATFORM || tag == GameData::TAG_PUSH || tag == GameData::TAG_CHECK)) {
        play(*s, tag, button.parent()->id());
    } else {
        _flow->press(button);
    }
}

}  // namespace units::unit10::game
