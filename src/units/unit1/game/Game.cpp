#include "units/unit1/game/Game.h"

#include "kidora/Kidora.h"
#include "kidora/LoadingScreen.h"
#include "units/shared/UnitScene.h"
#include "units/unit1/game/Board.h"
#include "units/unit1/game/BoardRow.h"
#include "units/unit1/game/ConfigScreen.h"
#include "units/unit1/game/GameOverScene.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/AnimationManager.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit1::game {

namespace {

constexpr double kQuestionStart = 0.1;
constexpr double kQuestionGap = 0.25;
constexpr int kBackBlinks = 5;
constexpr double kQuestionWait = 3;
constexpr double kArrivalMargin = 0.05;

void skipNextFrame()
{
    if (auto* game = velbric::core::Game::instance()) {
        game->skipNextFrame();
    }
}

}  // namespace

Game::Game() : unit1::KidoraScene(nullptr, false, ONREMOVE_STOP) {}

void Game::onAddedToStage()
{
    if (!_data) {
        _data = base::make<common::GameData>();
    }
    shared::stopMedia(shared::media::kAnimators | shared::media::kTweens | shared::media::kAnimations |
                      shared::media::kSounds);
    switch (_state) {
        case State::None: {
            commonData().loadResources();
            _layout = commonData().layout_all();
            addNode(_layout);
            _layout->setVisible(false);  // Shown once the loading is over.
            setButtonsListener(this);
            // The boards, the podium, the diploma and the trophy screen load when they show.
            std::vector<velbric::core::SceneData::AssetRef> later{
                _data->atlas_board_level1(),       _data->atlas_board_level2(),    _data->atlas_board_level3(),
                _data->atlas_screen_certificate(), _data->atlas_screen_gameover(), _data->atlas_screen_tally(),
                _data->atlas_screen_trophy(),      _data->atlas_screen_config(),   _data->font_tally()};
            kidora::Kidora::instance()->loadResourcesAsynchronously(*_data, nullptr, true, &later, true);
            return;
        }
        case State::Board:
            backOnStage();
            _board->challengeFinished(_link.takeTrophies());
            _data->audio_game_board()->setVolume(kMusicVolume);
            _data->audio_game_board()->play(-1, false);
            unit1::KidoraScene::onAddedToStage();
            return;
        case State::GameOver:
            backOnStage();
            if (_board) {
                _board->dispose();
                _board = nullptr;
            }
            startConfig();
            unit1::KidoraScene::onAddedToStage();
            return;
        case State::Config:
            backOnStage();
            unit1::KidoraScene::onAddedToStage();
            return;
    }
}

void Game::onLoadComplete()
{
    _layout->setVisible(true);
    startConfig();
    // The loading screen comes out of white by itself; a touch made while its white still lies
    // over the screen would be lost, so the set-up takes touches once it has gone.
    setVisible(true);
    _arrival = base::make<velbric::animator::Animator>();
    _arrival->addScript(kidora::LoadingScreen::kWhiteTime + kArrivalMargin, this, [this] { setTouchable(true); });
    _arrival->play();
}

void Game::startConfig()
{
    velbric::animator::AnimatorManager::stop();
    velbric::assets::AnimationManager::stop();
    _state = State::Config;
    _data->atlas_screen_config()->loadResources();
    _config = shared::boardgame::Config{};
    if (_configScreen) {
        _configScreen->dispose();
    }
    _configScreen = _data->layout_config();
    addNodeAt(_configScreen, 0);
    _layout->setMode(shared::common::CommonLayout::MODE_HOME_HELP);
    _data->audio_game_board()->stop();
    _data->audio_menus()->setVolume(kMusicVolume);
    _data->audio_menus()->play(-1, false);
}

void Game::onConfigured()
{
    _state = State::Board;
    _board = base::make<Board>(*this, kBoardRow);
    _board->setX(1024);
    addNodeAt(_board, 1);
    setTouchable(false);
    auto& slide = _board->animator();
    slide.reset();
    slide.x().addKeyframe(kSlide, 0.0);
    slide.addFinishScript(this, [this] {
        if (_configScreen) {
            _configScreen->dispose();
            _configScreen = nullptr;
        }
        _data->atlas_screen_config()->unloadResources();
        _data->audio_menus()->stop();
        setTouchable(true);
        _layout->setMode(shared::common::CommonLayout::MODE_BACK);
        _board->start();
        _data->audio_game_board()->setVolume(kMusicVolume);
        _data->audio_game_board()->play(-1, false);
    });
    slide.play();
    skipNextFrame();
}

void Game::onGameOver(std::vector<shared::boardgame::Player> ranking)
{
    _state = State::GameOver;
    play(base::make<GameOverScene>(base::Ref<Game>(this), std::move(ranking)));
}

void Game::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const std::string& tag = event.button()->tag();
    if (tag == commonData().tag_common_home()) {
        if (_state == State::Config && !leaving()) {
            _home = true;
            leaveToMenu();
        }
    } else if (tag == commonData().tag_common_back()) {
        if (_state == State::Board) {
            askToQuit();
        }
    } else if (tag == commonData().tag_common_help()) {
        if (_state == State::Config && _configScreen) {
            _configScreen->onActionEvent(event);
        }
    }
}

void Game::askToQuit()
{
    if (_backScript) {
        quitToConfig();
        return;
    }
    velbric::animator::AnimatorManager::pause(true);
    velbric::assets::AnimationManager::pause(true);
    velbric::assets::AudioManager::pause(true);
    const bool one = _config.players == 1;
    _backScript = base::make<shared::common::Script>(this);
    _backScript->wait(kQuestionStart)
        .audio(one ? _data->audio_vo_gm72_areyousurequit_1() : _data->audio_vo_gm72_areyousureeveryonequit_1())
        .wait(kQuestionGap)
        .async()
        .blinkAlpha(_layout->back(), kBackBlinks)
        .audio(one ? _data->audio_vo_gm72_areyousurequit_2() : _data->audio_vo_gm72_areyousureeveryonequit_2())
        .wait()
        .wait(kQuestionWait)
        .onFinish([this] {
            velbric::animator::AnimatorManager::pause(false);
            velbric::assets::AnimationManager::pause(false);
            velbric::assets::AudioManager::pause(false);
            _backScript = nullptr;
        });
    _backScript->play();
}

void Game::quitToConfig()
{
    auto question = std::move(_backScript);
    question->reset();
    velbric::assets::AudioManager::pause(false);
    startConfig();  // Stopping every animator also ends what the question paused.
    velbric::assets::AudioManager::stop(velbric::assets::AudioType::FX | velbric::assets::AudioType::VOICE);
    _configScreen->setX(1024);
    setTouchable(false);
    _board->toBack();
    auto& slide = _configScreen->animator();
    slide.reset();
    slide.x().addKeyframe(kSlide, 0.0);
    slide.addFinishScript(this, [this] {
        if (_board) {
            _board->dispose();
            _board = nullptr;
        }
        _link.clearData();
        setTouchable(true);
        _layout->setMode(shared::common::CommonLayout::MODE_HOME_HELP);
    });
    slide.play();
    skipNextFrame();
}

base::Ref<shared::boardgame::ChallengeClock> Game::createTimer()
{
    auto clock = base::make<shared::boardgame::ChallengeClock>(_data->sequence_timer(), _data->audio_sfx_tictac(),
                                                               _data->audio_alarm_clock());
    clock->setPosition(kBoardRow.clockX, kBoardRow.clockY);
    clock->setScale(kBoardRow.clockScale);
    return clock;
}

base::Ref<shared::boardgame::Countdown> Game::createCountdown(std::function<void()> done)
{
    auto countdown = base::make<shared::boardgame::Countdown>(_data->animation_pb_countdown(),
                                                              _data->audio_vo_gm31_threetwoone(), std::move(done));
    countdown->setPosition(512, 384);
    countdown->setTouchable(false);
    return countdown;
}

void Game::help(const std::vector<base::Ref<velbric::assets::Audio>>& lines)
{
    _pause.help(lines);
}

bool Game::skip(velbric::core::Node& button)
{
    return _pause.skip(button, _data->audio_vo_gm71_areyousureskip());
}

shared::boardgame::TrophyArt Game::trophyArt()
{
    shared::boardgame::TrophyArt art;
    art.screen = _data->layout_trophy();
    art.atlas = _data->atlas_screen_trophy();
    art.music = {_data->audio_trophy_screen_0(), _data->audio_trophy_screen_1(), _data->audio_trophy_screen_2()};
    art.lines = {
        std::vector{_data->audio_vo_gm63_nicetry()},
        std::vector{_data->audio_vo_gm63_goodjobyouearnedatrophy(), _data->audio_vo_gm63_yayyouearnedatrophy(),
                    _data->audio_vo_gm63_youearnedatrophy()},
        std::vector{_data->audio_vo_gm63_terrific_2_trophies(), _data->audio_vo_gm63_wonderful_2_trophies(),
                    _data->audio_vo_gm63_woohoo_2_trophies()},
    };
    art.bell = _data->audio_sfx_ding();
    return art;
}

void Game::onRemovedFromStage()
{
    unit1::KidoraScene::onRemovedFromStage();
    if (_home) {
        dispose();  // Home is the one way out that ends the game: everything it holds goes.
    }
}

void Game::onDispose()
{
    if (_arrival) {
        _arrival->dispose();
        _arrival = nullptr;
    }
    _backScript = nullptr;
    _configScreen = nullptr;
    _board = nullptr;
    _layout = nullptr;
    unit1::KidoraScene::onDispose();  // The node tree, then the unit's kit.
    _link.clearData();
    if (_data) {
        _data->dispose();
        _data = nullptr;
    }
}

}  // namespace units::unit1::game
