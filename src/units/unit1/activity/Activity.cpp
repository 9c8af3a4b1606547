#include "units/unit1/activity/Activity.h"

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/Blink.h"
#include "units/shared/game/LevelSelection.h"
#include "units/unit1/activity/mipposays/MippoSays.h"
#include "units/unit1/activity/practice/Practice.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/WebcamNode.h"

namespace units::unit1::activity {

using shared::game::GameFlow;
using shared::game::LevelSelection;

namespace {

constexpr double kMusicVolume = 0.2;
constexpr double kFadeIn = 0.5;
constexpr double kHomeFade = 0.3;
/// Out and in twice in 0.4 s, ending at the alpha the button had.
constexpr shared::common::FadeBlink kBlink{.leg = 0.1, .legs = 4};

}  // namespace

Activity::Activity() : FlowGame(base::make<ActivityData>())
{
    auto& d = *_data;
    using Step = LevelSelection::Step;
    using Prompt = LevelSelection::Prompt;
    // The invitation and the blinks run on a timeline from the arrival, the buttons answering
    // throughout; the chain of prompts starts 7 s after the practice line has ended and runs once.
    LevelSelection::Setup selection{
        .prompts = {Prompt{.line = d.audio_vo_gm3_afteryouchoose(), .blinks = {kPractice}, .then = kIdleFirstLevel},
                    Prompt{.line = d.audio_vo_gm3_taptherightarrow(), .blinks = {1}, .then = kIdleHome},
                    Prompt{.line = d.audio_vo_gm3_tapthehomebutton(), .blinks = {LevelSelection::kHome}}},
        .firstPrompt = kIdlePractice,
        .clock = LevelSelection::PromptClock::Once,
        .introduction = {Step{.line = d.audio_vo_ex9_chooseyourlevelformipposays(), .seconds = kBlinkLevel1},
                         Step{.blinks = {1}, .seconds = kBlinkLevel2 - kBlinkLevel1},
                         Step{.blinks = {2}, .seconds = kBlinkLevel3 - kBlinkLevel2},
                         Step{.blinks = {3}, .seconds = kPracticeLine - kBlinkLevel3},
                         Step{.line = d.audio_vo_ex9_ortapthisforpractice(), .seconds = kBlinkPractice - kPracticeLine},
                         Step{.blinks = {kPractice}}},
        .stepFade = kBlink,
        .linesPlayOut = true};
    // A pick leaves at once for the level's scene; a line already under way goes on until the
    // switch. Home fades the scene out, then everything stops.
    makeFlow(GameFlow::Setup{.selection = std::move(selection),
                             .fadeIn = 0,  // the level selection fades in by itself, the home button does not
                             .homeFade = kHomeFade,
                             .stops = shared::media::kAll,
                             .pickStops = 0,
                             .sceneAtPick = true},
             GameFlow::Game{.selector = [this] { return makeSelector(); },
                            .play = [](int /*level*/) { return nullptr; },
                            .sceneOf = [this](int level) { return sceneOf(level); }});
    _selectionUnderCover = true;
    // Only looked up: each game starts a camera of its own.
    _webcam = base::make<velbric::ui::WebcamNode>();
    _webcam->setPosition(0, 0);
    _webcam->prepareCamera("front");
    // A pick leaves with everything still playing, until the switch stops it; home has stopped
    // everything by the time it leaves.
    setLeavingStops(0);
}

void Activity::onAddedToStage()
{
    _data->loadResources(false, false, false, true);
    auto music = _data->audio_music_activity();
    music->stop();
    music->play(-1);
    music->setVolume(kMusicVolume);
    FlowGame::onAddedToStage();
}

void Activity::loadSelection()
{
    _data->atlas_level_selector()->loadResources();
}

GameFlow::Selector Activity::makeSelector()
{
    auto selector = base::make<velbric::core::NodeGroup>();
    _levelSelectorNode = _data->layout_level_selector();
    for (const auto& node : _levelSelectorNode->getNodesByClass<velbric::ui::Button>()) {
        static_cast<velbric::ui::Button&>(*node).setActionListener(this);
    }
    _levelSelectorNode->setAlpha(0);
    tween::to(_levelSelectorNode, kFadeIn, {.alpha = 1});
    selector->addNode(_levelSelectorNode);
    _commonLayout = shared::common::addCornerButtons(commonData(), *selector, this);
    const auto& s = *_levelSelectorNode;
    return {.layout = selector,
            .levels = {s.button1(), s.button2(), s.button3(), s.practice()},
            .home = _commonLayout->home()};
}

base::Ref<kidora::KidoraScene> Activity::sceneOf(int level) const
{
    if (level == kPractice) {
        return base::make<practice::Practice>();
    }
    return base::make<mipposays::MippoSays>(static_cast<unsigned>(level));
}

void Activity::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = dynamic_cast<velbric::ui::Button*>(event.target());
    if (button == nullptr || leaving() || _flow->press(*button)) {
        return;
    }
    if (button == _commonLayout->home().get()) {
        _flow->home();
    }
}

void Activity::onDispose()
{
    if (_webcam) {
        _webcam->dispose();
        _webcam = nullptr;
    }
    FlowGame::onDispose();
    _levelSelectorNode = nullptr;
    _commonLayout = nullptr;
}

}  // namespace units::unit1::activity
