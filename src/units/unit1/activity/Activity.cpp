#include "units/unit1/activity/Activity.h"

#include "tween/Juggler.h"
#include "tween/Tween.h"
#include "units/shared/UnitScene.h"
#include "units/unit1/activity/mipposays/MippoSays.h"
#include "units/unit1/activity/practice/Practice.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/WebcamNode.h"

namespace units::unit1::activity {

namespace {

constexpr double kMusicVolume = 0.2;
constexpr double kFadeIn = 0.5;
constexpr double kHomeFade = 0.3;
constexpr double kBlinkStep = 0.1;

}  // namespace

Activity::Activity() : units::unit1::KidoraScene(base::make<ActivityData>())
{
    _data = base::cast<ActivityData>(base::Ref<velbric::core::SceneData>(sceneData()));
    // Only looked up: each game starts a camera of its own.
    _webcam = base::make<velbric::ui::WebcamNode>();
    _webcam->setPosition(0, 0);
    _webcam->prepareCamera("front");
    setLeavingStops(shared::media::kAll);
}

void Activity::onAddedToStage()
{
    _data->loadResources(false, false, false, true);
    auto music = _data->audio_music_activity();
    music->stop();
    music->play(-1);
    music->setVolume(kMusicVolume);
    addSelectLevelIntro();
}

void Activity::addSelectLevelIntro()
{
    _data->atlas_level_selector()->loadResources();
    _levelSelectorNode = _data->layout_level_selector();
    for (const auto& node : _levelSelectorNode->getNodesByClass<velbric::ui::Button>()) {
        static_cast<velbric::ui::Button&>(*node).setActionListener(this);
    }
    _levelSelectorNode->setAlpha(0);
    addNode(_levelSelectorNode);
    tween::to(_levelSelectorNode, kFadeIn, {.alpha = 1});

    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(common::CommonLayout::MODE_HOME);
    addNode(_commonLayout);
    setButtonsListener(this);
    KidoraScene::onAddedToStage();

    _data->audio_vo_ex9_chooseyourlevelformipposays()->play();
    _later.after(kBlinkLevel1, [this] { blink(_levelSelectorNode->button1().get()); });
    _later.after(kBlinkLevel2, [this] { blink(_levelSelectorNode->button2().get()); });
    _later.after(kBlinkLevel3, [this] { blink(_levelSelectorNode->button3().get()); });
    auto practiceLine = _data->audio_vo_ex9_ortapthisforpractice();
    practiceLine->setListener(this);
    practiceLine->playDelayed(kPracticeLine);
    _later.after(kBlinkPractice, [this] { blink(_levelSelectorNode->practice().get()); });
}

void Activity::blink(velbric::core::Node* node)
{
    if (node == nullptr) {
        return;
    }
    tween::to(node, kBlinkStep, {.alpha = 0}).repeat(3).yoyo(true);
}

void Activity::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    if (event.type() != velbric::assets::AudioEvent::FINISH || leaving()) {
        return;  // A stopped line says STOP: the chain waits for lines that end by themselves.
    }
    const auto* line = event.audio();
    if (line == _data->audio_vo_ex9_ortapthisforpractice().get()) {
        _later.after(kIdlePractice, [this] { idlePracticeButton(); });
    } else if (line == _data->audio_vo_gm3_afteryouchoose().get()) {
        _later.after(kIdleFirstLevel, [this] { idleFirstLevel(); });
    } else if (line == _data->audio_vo_gm3_taptherightarrow().get()) {
        _later.after(kIdleHome, [this] { idleHome(); });
    }
}

void Activity::idlePracticeButton()
{
    auto line = _data->audio_vo_gm3_afteryouchoose();
    line->setListener(this);
    line->play();
    blink(_levelSelectorNode->practice().get());
}

void Activity::idleFirstLevel()
{
    auto line = _data->audio_vo_gm3_taptherightarrow();
    line->setListener(this);
    line->play();
    blink(_levelSelectorNode->button1().get());
}

void Activity::idleHome()
{
    _data->audio_vo_gm3_tapthehomebutton()->play();
    blink(_commonLayout->home().get());
}

void Activity::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = dynamic_cast<velbric::ui::Button*>(event.target());
    if (button == nullptr || leaving()) {
        return;
    }
    // A pending idle wait, and the practice line if it has not started, go with the animators.
    velbric::animator::AnimatorManager::stop();
    _later.cancel();
    const auto& s = *_levelSelectorNode;
    if (button == _commonLayout->home().get()) {
        setTouchable(false);
        tween::to(this, kHomeFade, {.alpha = 0}).onComplete(this, [this] { leaveToMenu(); });
        return;
    }
    int level = 0;
    if (button == s.button1().get()) {
        level = 1;
    } else if (button == s.button2().get()) {
        level = 2;
    } else if (button == s.button3().get()) {
        level = 3;
    }
    if (level > 0) {
        for (const auto& node : _levelSelectorNode->getNodesByClass<velbric::ui::Button>()) {
            node->setTouchable(false);
            static_cast<velbric::ui::Button&>(*node).setActionListener(nullptr);
        }
        leaveFor(base::make<mipposays::MippoSays>(level));
    } else if (button == s.practice().get()) {
        leaveFor(base::make<practice::Practice>());
    }
}

void Activity::onDispose()
{
    _later.cancel();
    if (_webcam) {
        _webcam->dispose();
        _webcam = nullptr;
    }
    _levelSelectorNode = nullptr;
    _commonLayout = nullptr;
    _data = nullptr;
    KidoraScene::onDispose();
}

}  // namespace units::unit1::activity
