#include "units/shared/boardgame/BoardGame.h"

#include "kidora/Kidora.h"
#include "kidora/LoadingScreen.h"
#include "units/shared/UnitScene.h"
#include "units/shared/boardgame/Board.h"
#include "units/shared/boardgame/ConfigScreen.h"
#include "units/shared/boardgame/GameOverScene.h"
#include "units/shared/boardgame/TrophyScene.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/AnimationManager.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::shared::boardgame {

namespace {

constexpr double kQuestionStart = 0.1;
constexpr double kQuestionGap = 0.25;
constexpr int kBackBlinks = 5;
constexpr double kQuestionWait = 3;
constexpr double kArrivalMargin = 0.05;
/// The set-up's pictures: its backdrop, level cards, player counts and colours.
constexpr std::string_view kConfigAtlas = "screen_config";

void skipNextFrame()
{
    if (auto* game = velbric::core::Game::instance()) {
        game->skipNextFrame();
    }
}

}  // namespace

BoardGame::BoardGame(const BoardRow& row) : UnitScene(row.unit, row.common, nullptr, false, ONREMOVE_STOP), _row(&row)
{
}

BoardGame::~BoardGame() = default;

void BoardGame::playMusic(Entry music) const
{
    auto tune = assets().audio(music);
    tune->setVolume(kMusicVolume);
    tune->play(-1, false);
}

void BoardGame::onAddedToStage()
{
    if (!_data) {
        _data = _row->makeData();
    }
    stopMedia(media::kAnimators | media::kTweens | media::kAnimations | media::kSounds);
    switch (_state) {
        case State::None: {
            commonKit().loadResources();
            _layout = base::cast<common::CommonLayout>(commonKit().getLayoutById("all"));
            addNode(_layout);
            _layout->setVisible(false);  // Shown once the loading is over.
            setButtonsListener(this);
            // The boards, the podium, the certificate, the tally and the trophy screen load when
            // they show; so do the atlases a unit's file has beyond those both files hold. The
            // set-up's pictures load behind the loading screen: read in the frame that builds the
            // set-up, at the white, they held that frame up for about 30 ms.
            std::vector<velbric::core::SceneData::AssetRef> later;
            for (const auto& atlas : _data->getAtlases()) {
                if (atlas->id() != "common" && atlas->id() != kConfigAtlas) {
                    later.push_back(atlas);
                }
            }
            for (const auto& font : _data->getFonts()) {
                later.push_back(font);
            }
            kidora::Kidora::instance()->loadResourcesAsynchronously(*_data, nullptr, true, &later, true);
            return;
        }
        case State::Board:
            backOnStage();
            _board->challengeFinished(_link.takeTrophies());
            playMusic(_row->boardMusic);
            UnitScene::onAddedToStage();
            return;
        case State::GameOver:
            backOnStage();
            if (_board) {
                _board->dispose();
                _board = nullptr;
            }
            startConfig();
            UnitScene::onAddedToStage();
            return;
        case State::Config:
            backOnStage();
            UnitScene::onAddedToStage();
            return;
    }
}

void BoardGame::update(double seconds)
{
    if (_board) {
        _board->advance(seconds);
    }
}

void BoardGame::onLoadComplete()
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

void BoardGame::startConfig()
{
    shared::stopMedia(shared::media::kAnimators | shared::media::kAnimations);
    _state = State::Config;
    // Loaded behind the loading screen, or read ahead as the set-up comes near again (the quit
    // question, the podium): the pages go to the GPU on the upload worker.
    assets().atlas(kConfigAtlas)->loadResourcesAside();
    _config = Config{};
    if (_configScreen) {
        _configScreen->dispose();
    }
    _configScreen = assets().layout<ConfigScreen>("config");
    addNodeAt(_configScreen, 0);
    _layout->setMode(common::CommonLayout::MODE_HOME_HELP);
    assets().audio(_row->boardMusic)->stop();
    playMusic(_row->menuMusic);
}

void BoardGame::onConfigured()
{
    _state = State::Board;
    _board = base::make<Board>(*this);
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
        assets().atlas(kConfigAtlas)->unloadResources();
        assets().audio(_row->menuMusic)->stop();
        setTouchable(true);
        _layout->setMode(common::CommonLayout::MODE_BACK);
        _board->start();
        playMusic(_row->boardMusic);
    });
    slide.play();
    skipNextFrame();
}

void BoardGame::onGameOver(std::vector<Player> ranking)
{
    _state = State::GameOver;
    assets().atlas(kConfigAtlas)->prefetch();  // A fresh set-up follows the podium and the certificate.
    play("podium",
         [this, &ranking] { return base::make<GameOverScene>(base::Ref<BoardGame>(this), std::move(ranking)); });
}

void BoardGame::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const std::string& tag = event.button()->tag();
    if (tag == "common_home") {
        if (_state == State::Config && !leaving()) {
            _home = true;
            leaveToMenu();
        }
    } else if (tag == "common_back") {
        if (_state == State::Board) {
            askToQuit();
        }
    } else if (tag == "common_help") {
        if (_state == State::Config && _configScreen) {
            _configScreen->onActionEvent(event);
        }
    }
}

void BoardGame::askToQuit()
{
    if (_backScript) {
        quitToConfig();
        return;
    }
    velbric::animator::AnimatorManager::pause(true);
    velbric::assets::AnimationManager::pause(true);
    velbric::assets::AudioManager::pause(true);
    assets().atlas(kConfigAtlas)->prefetch();  // A second back goes to the set-up.
    const bool one = _config.players == 1;
    const auto d = assets();
    _backScript = base::make<common::Script>(this);
    _backScript->wait(kQuestionStart)
        .audio(d.audio(one ? "vo_gm72_areyousurequit_1" : "vo_gm72_areyousureeveryonequit_1"))
        .wait(kQuestionGap)
        .async()
        .blinkAlpha(_layout->back(), kBackBlinks)
        .audio(d.audio(one ? "vo_gm72_areyousurequit_2" : "vo_gm72_areyousureeveryonequit_2"))
        .wait()
        .wait(kQuestionWait)
        .onFinish([this] {
            velbric::animator::AnimatorManager::pause(false);
            velbric::assets::AnimationManager::pause(false);
            velbric::assets::AudioManager::pause(false);
            assets().atlas(kConfigAtlas)->unloadResources();  // The board goes on: what was read goes.
            _backScript = nullptr;
        });
    _backScript->play();
}

void BoardGame::quitToConfig()
{
    auto question = std::move(_backScript);
    question->reset();
    velbric::assets::AudioManager::pause(false);
    startConfig();  // Stopping every animator also ends what the question paused.
    shared::stopMedia(shared::media::kEffects | shared::media::kVoices);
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
        _layout->setMode(common::CommonLayout::MODE_HOME_HELP);
    });
    slide.play();
    skipNextFrame();
}

base::Ref<ChallengeClock> BoardGame::createTimer()
{
    const auto d = assets();
    auto clock = base::make<ChallengeClock>(d.sequence("timer"), d.audio("sfx_tictac"), d.audio("alarm_clock"));
    clock->setPosition(_row->clockX, _row->clockY);
    clock->setScale(_row->clockScale);
    return clock;
}

base::Ref<Countdown> BoardGame::createCountdown(std::function<void()> done)
{
    const auto d = assets();
    auto countdown =
        base::make<Countdown>(d.animation("pb_countdown"), d.audio("vo_gm31_threetwoone"), std::move(done));
    countdown->setPosition(512, 384);
    countdown->setTouchable(false);
    return countdown;
}

void BoardGame::help(const std::vector<base::Ref<velbric::assets::Audio>>& lines)
{
    _pause.help(lines);
}

bool BoardGame::skip(velbric::core::Node& button)
{
    if (!_row->offersSkip) {
        return false;
    }
    return _pause.skip(button, assets().audio("vo_gm71_areyousureskip"));
}

TrophyArt BoardGame::trophyArt()
{
    return TrophyScene::art(assets(), *_row);
}

TallyArt BoardGame::tallyArt()
{
    const auto d = assets();
    return {.screen = d.reference<TallyScreen>("tally"),
            .atlas = d.atlas("screen_tally"),
            .font = _data->getFontById("tally"),
            .item = d.animation("tally_item")};
}

void BoardGame::onRemovedFromStage()
{
    UnitScene::onRemovedFromStage();
    if (_home) {
        dispose();  // Home is the one way out that ends the game: everything it holds goes.
    }
}

void BoardGame::onDispose()
{
    if (_arrival) {
        _arrival->dispose();
        _arrival = nullptr;
    }
    _backScript = nullptr;
    _configScreen = nullptr;
    _board = nullptr;
    _layout = nullptr;
    UnitScene::onDispose();  // The node tree, then the unit's kit.
    _link.clearData();
    if (_data) {
        _data->dispose();
        _data = nullptr;
    }
}

}  // namespace units::shared::boardgame
