#include "units/unit12/game/numbercoaster/NumberCoaster.h"

#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/shared/RunMemory.h"
#include "units/unit12/game/numbercoaster/Wagons.h"
#include "units/unit12/rides/Activity.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Touch.h"
#include "velbric/ui/Button.h"

namespace units::unit12::game::numbercoaster {

namespace {

using shared::common::CommonLayout;
using shared::common::Script;
using velbric::assets::AudioManager;
using velbric::assets::AudioType;

/// The activity's own tutorials, one per question type, due once a run.
struct ActivityTutorials {
    std::array<bool, 3> due{true, true, true};
};

ActivityTutorials& tutorials()
{
    return shared::RunMemory::of(12).get<ActivityTutorials>();
}

constexpr double kInvitationGap = 0.5;
constexpr int kBlinks = 2;
constexpr double kFade = 0.5;
constexpr double kShortFade = 0.3;
constexpr double kMusicFade = 0.5;
constexpr double kEndHold = 1;
constexpr int kTypes = 3;
constexpr int kQuestionsPerType = 3;

base::Ref<NumberCoasterData> unread()
{
    return base::make<NumberCoasterData>(std::nullopt, false);
}

}  // namespace

NumberCoaster::NumberCoaster(bool isFirstTime) : unit12::KidoraScene(unread()), _isFirstTime(isFirstTime)
{
    _data = base::cast<NumberCoasterData>(base::Ref<velbric::core::SceneData>(sceneData()));
    _data->load();
    setLeavingStops(shared::media::kAll);
    // The level selection's picture and lines are read and checked on workers from here on (the
    // hub makes the ride as it says its name), so that it shows without reading them.
    _data->atlas_levelselector()->prefetch();
    for (const auto& line : levelSelectionLines()) {
        line->prefetch();
    }
}

std::array<base::Ref<velbric::assets::Audio>, 7> NumberCoaster::levelSelectionLines() const
{
    return {_data->audio_vo_ex6_letsaddandsubtract(),
            _data->audio_vo_ex6_choosealevel(),
            _data->audio_vo_ex7_chooselevel1(),
            _data->audio_vo_ex7_themartianscantwait(),
            _data->audio_vo_ex10_level1(),
            _data->audio_vo_ex10_level2(),
            _data->audio_vo_ex10_level3()};
}

bool NumberCoaster::tutorialDue(int type)
{
    return type >= 1 && type <= kTypes && tutorials().due.at(static_cast<std::size_t>(type - 1));
}

void NumberCoaster::onAddedToStage()
{
    unit12::KidoraScene::onAddedToStage();
    if (_built) {
        return;  // The stage took the scene away and gave it back.
    }
    _built = true;
    buildLevelSelection();
    setTouchListener(static_cast<velbric::core::Node*>(this));
    auto music = _data->audio_music_montanarusa();
    music->play(-1, true, kMusicFade);
}

void NumberCoaster::buildLevelSelection()
{
    _screen = Screen::LevelSelection;
    // Its pages go to the GPU on the upload worker; the first frame waits for what it draws.
    _data->atlas_levelselector()->loadResourcesAside();
    for (const auto& line : levelSelectionLines()) {
        line->loadResources();
        line->decodeAside();  // Each starts within a frame: none decodes on its first play.
    }
    // The loading screen's picture lies in the game's pages: they are read on workers while the
    // child chooses, so that a pick shows the loading screen without reading them on the spot.
    _data->animation_loading_activity_numbercoaster()->prefetch();
    _levelSelector = _data->layout_levelselector();
    commonData().loadResources();
    _selectorCommon = commonData().layout_all();
    _selectorCommon->setMode(CommonLayout::MODE_BACK);
    _levelSelector->addNode(_selectorCommon);
    addNode(_levelSelector);
    setButtonsListener(this);

    // The prompts: level 1 blinks with its line after 7 s, all three 10 s after that line.
    _prompts = base::make<Script>(this, _selectorCommon);
    _prompts->wait(kFirstPrompt)
        .async()
        .blinkAlpha(_levelSelector->button1(), kBlinks)
        .audio(_data->audio_vo_ex7_chooselevel1())
        .wait()
        .wait(kSecondPrompt)
        .async()
        .blinkAlpha(_levelSelector->button1(), kBlinks)
        .blinkAlpha(_levelSelector->button2(), kBlinks)
        .blinkAlpha(_levelSelector->button3(), kBlinks)
        .audio(_data->audio_vo_ex7_themartianscantwait())
        .wait();
    if (_isFirstTime) {
        auto invite = _data->audio_vo_ex6_letsaddandsubtract();
        auto choose = _data->audio_vo_ex6_choosealevel();
        invite->play();
        tween::delayedCall(invite->duration() + kInvitationGap, this,
                           [this] { _data->audio_vo_ex6_choosealevel()->play(); });
        tween::delayedCall(invite->duration() + choose->duration(), this, [this] {
            if (_prompts) {
                _prompts->play(false);
            }
        });
    } else {
        _prompts->play(false);
    }
}

void NumberCoaster::pickLevel(int level)
{
    if (_screen != Screen::LevelSelection) {
        return;
    }
    shared::stopMedia(shared::media::kAnimators | shared::media::kTweens | shared::media::kVoices);
    if (_prompts) {
        _prompts->stop(true);
        _prompts = nullptr;
    }
    _level = level;
    for (const auto& button : {_levelSelector->button1(), _levelSelector->button2(), _levelSelector->button3()}) {
        button->setAlpha(1);
        button->setTouchable(false);
    }
    _selectorCommon->back()->setTouchable(false);
    commonData().audio_sfx_button()->play();
    (level == 1   ? _data->audio_vo_ex10_level1()
     : level == 2 ? _data->audio_vo_ex10_level2()
                  : _data->audio_vo_ex10_level3())
        ->play();
    _screen = Screen::Loading;
    kidora::Kidora::instance()->loadResourcesAsynchronously(*_data, _data->animation_loading_activity_numbercoaster(),
                                                            false);
}

void NumberCoaster::onLoadComplete()
{
    setAlpha(0);
    tween::to(this, kFade, {.alpha = 1});
    startGame();
}

void NumberCoaster::startGame()
{
    _tempLevel = _level;
    _cycles = 0;
    _prompts = nullptr;
    _levelSelector = nullptr;
    _selectorCommon = nullptr;
    removeNodes(true);
    _play = base::make<CoasterPlay>(*this, *_data, commonData(), false, [this](int status) { startRound(status); });
    _play->level = _level;
    _play->questionLevel = _level;
    _play->questionType = 1;
    setButtonsListener(this);
    _screen = Screen::Game;
    if (tutorialDue(1)) {
        tutorials().due[0] = false;
        _play->holdForTutorial(CommonLayout::MODE_SKIP_TOP_LEFT);
    } else {
        _data->audio_vo_ex19_helpthemartiansride()->play();
    }
    startRound(2);
}

void NumberCoaster::startRound(int status)
{
    if (!_play || _screen != Screen::Game) {
        return;
    }
    CoasterPlay& p = *_play;
    if (status == 2) {
        p.roundsData.fillData(p.questionLevel, p.questionType);
        p.wagons->init(&p.roundsData.questions);
        return;
    }
    if (status == 1) {
        _numErrors = 0;
        p.platform->changeTracks();
        countQuestion();
        return;
    }
    ++_numErrors;
    if (_numErrors == 1) {
        p.wagons->init(&p.roundsData.questions, true);
        return;
    }
    if (_numQuestions < 2) {
        if (_tempLevel > 1) {
            --_tempLevel;
        }
        _numErrors = 0;
        ++_numQuestions;
        p.roundsData.fillData(_tempLevel, p.questionType);
        p.wagons->init(&p.roundsData.questions);
        return;
    }
    countQuestion();
}

void NumberCoaster::countQuestion()
{
    CoasterPlay& p = *_play;
    ++_numQuestions;
    if (_numQuestions < kQuestionsPerType) {
        p.wagons->init();
        return;
    }
    _numErrors = 0;
    _tempLevel = _level;
    _numQuestions = 0;
    p.rounds = 0;
    ++p.questionType;
    if (p.questionType > kTypes) {
        ++_cycles;
        _screen = Screen::EndScreen;
        p.layout->setTouchable(false);
        tween::to(this, kShortFade, {.alpha = 0}).onComplete(this, [this] { removeAll(false, false, true); });
        return;
    }
    holdForTutorialIfDue();
    p.roundsData.fillData(p.questionLevel, p.questionType);
    p.wagons->init(&p.roundsData.questions);
}

void NumberCoaster::holdForTutorialIfDue()
{
    const int type = _play->questionType;
    if (tutorialDue(type)) {
        tutorials().due.at(static_cast<std::size_t>(type - 1)) = false;
        _play->holdForTutorial(CommonLayout::MODE_SKIP_TOP_LEFT);
    }
}

void NumberCoaster::removeAll(bool gotoLevelIntro, bool gotoMenu, bool gotoEndGame)
{
    if (_play) {
        _play->stopAll();
    }
    removeNodes(true);
    tween::killAll();
    if (gotoEndGame) {
        showEndScreen();
    } else if (gotoLevelIntro) {
        leaveFor(base::make<NumberCoaster>(false));
    } else if (gotoMenu) {
        leaveFor(base::make<rides::Activity>());
    }
}

void NumberCoaster::showEndScreen()
{
    _screen = Screen::EndScreen;
    shared::stopMedia(shared::media::kAnimators | shared::media::kVoices);
    _data->atlas_game()->loadResources();
    addNode(_data->layout_endgame());
    auto group = _data->audio_sfx_martian_group();
    auto thanks = _data->audio_vo_ex37_themartiansthankyou();
    group->play();
    tween::delayedCall(group->duration(), this, [this] { _data->audio_vo_ex37_themartiansthankyou()->play(); });
    setAlpha(0);
    tween::to(this, kShortFade, {.alpha = 1});
    tween::to(this, kShortFade, {.alpha = 0})
        .delay(kShortFade + group->duration() + thanks->duration() + kEndHold)
        .onComplete(this, [this] { removeAll(true); });
}

void NumberCoaster::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (leaving()) {
        return;
    }
    if (_screen == Screen::LevelSelection) {
        if (event.touch().isBegan() && _prompts && _prompts->playing()) {
            _prompts->stop();
            _prompts->play(false);
        }
        return;
    }
    if (_screen != Screen::Game || !_play) {
        return;
    }
    if (event.touch().isBegan()) {
        _play->touchBegan();
    }
    _play->wagons->touched(event);
}

void NumberCoaster::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::core::Node* node = event.node();
    if (node == nullptr || leaving()) {
        return;
    }
    const std::string& tag = node->tag();
    if (tag == "button1" || tag == "button2" || tag == "button3") {
        pickLevel(tag.back() - '0');
    } else if (tag == commonData().tag_common_back()) {
        if (_screen == Screen::Loading || _screen == Screen::EndScreen || !node->touchable()) {
            return;  // The Back key too waits until the game is built.
        }
        node->setTouchable(false);
        const bool fromSelection = _screen == Screen::LevelSelection;
        shared::stopMedia(shared::media::kAnimators | shared::media::kVoices);
        tween::to(this, kShortFade, {.alpha = 0}).onComplete(this, [this, fromSelection] {
            removeAll(!fromSelection, fromSelection);
        });
    } else if (tag == commonData().tag_common_help() && _play) {
        _play->showHelp();
    } else if (tag == commonData().tag_common_skip() && _play) {
        _play->skipTutorial();
        _play->platform->init(*_data, _play->layout);
        startRound(2);
    }
}

void NumberCoaster::onDispose()
{
    if (_play) {
        _play->stopAll();
        _play->dispose();
        _play = nullptr;
    }
    _prompts = nullptr;
    _levelSelector = nullptr;
    _selectorCommon = nullptr;
    unit12::KidoraScene::onDispose();
}

}  // namespace units::unit12::game::numbercoaster
