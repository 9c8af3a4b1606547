#include "units/shared/storymaker/StoryMaker.h"

#include "kidora/Kidora.h"
#include "kidora/StoryLoadingData.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/AnimationManager.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioSequence.h"
#include "velbric/assets/AudioType.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::shared::storymaker {

using velbric::assets::AudioEvent;
using velbric::assets::AudioType;

namespace {

constexpr double kMusicVolume = 0.5;
constexpr double kGlowBlur = 40;

}  // namespace

StoryMaker::StoryMaker(const StoryMakerRow& row, Catalogue data) : StoryScene(row, std::move(data)) {}

void StoryMaker::onAddedToStage()
{
    commonKit().loadResources();
    if (!_data) {  // The first entry: the catalogue is still to load.
        _data = _row.catalogue();
        base::Ref<velbric::assets::Audio> music = audio("music_storymaker");
        music->loadResources();
        music->play(-1);
        music->setVolume(kMusicVolume);
        _greet = true;
        _loadingPictures = base::make<kidora::StoryLoadingData>();
        auto picture =
            base::cast<velbric::assets::Animation>(_loadingPictures->getAnimationById(loadingPictureId(_row.unit)));
        kidora::Kidora::instance()->loadResourcesAsynchronously(*_data, std::move(picture));
        return;  // The loading screen calls onLoadComplete.
    }
    velbric::assets::AnimationManager::stop();
    velbric::animator::AnimatorManager::stop();
    velbric::assets::AudioManager::stop(AudioType::FX | AudioType::VOICE);
    audio("music_storymaker")->play(-1, false);  // Music the editor stopped while recording starts again.
    onLoadComplete();
}

std::string StoryMaker::loadingPictureId(int unit)
{
    return "storymaker_" + std::to_string(unit);
}

void StoryMaker::onLoadComplete()
{
    addNode(_data->getLayoutById("landing"));
    addCornerButtons(Corner::Home);
    setButtonsListener(this);
    StoryListing listing = listStories(_row);
    _stories = std::move(listing.stories);
    _storyFile = std::move(listing.nextFile);
    KidoraScene::onAddedToStage();
}

void StoryMaker::onFadedIn()
{
    if (_greet) {
        _greet = false;
        playSequence({"vo_sm_makingstoriesisfun", "vo_sm_whatwould", "vo_sm_makeastory", "vo_sm_seeyourstories"});
    }
    startHelpTimer();
}

void StoryMaker::onActionEvent(const velbric::ui::ActionEvent& event)
{
    for (const char* tag : {"makestory", "mystories"}) {
        if (auto node = getNodeByTag(tag)) {
            unglow(*node);
        }
    }
    stopSequence();
    const std::string& tag = event.button()->tag();
    if (tag == "makestory") {
        leaveFor([this] { return _row.makeStory(_data, _stories, _storyFile); });
    } else if (tag == "mystories") {
        leaveFor([this] { return _row.myStories(_data, _stories, _storyFile); });
    } else if (tag == "common_home") {
        _disposeData = true;
        stopHelpTimer();  // It must not fire into a scene that the fade is about to dispose.
        gotoScene(_row.menu());
    } else if (tag == "common_help") {
        playSequence({"vo_sm_tapmakestory", "vo_sm_tapseestories"});
        restartHelpTimer();
    }
}

void StoryMaker::onAudioEvent(const AudioEvent& event)
{
    const std::string& id = event.audio()->id();
    const char* tag = nullptr;
    if (id == "vo_sm_makeastory" || id == "vo_sm_tapmakestory") {
        tag = "makestory";
    } else if (id == "vo_sm_seeyourstories" || id == "vo_sm_tapseestories") {
        tag = "mystories";
    }
    auto node = tag != nullptr ? getNodeByTag(tag) : nullptr;
    if (!node) {
        return;
    }
    if (event.type() == AudioEvent::PLAY) {
        glow(*node, kGlowBlur);
    } else {
        unglow(*node);
    }
}

void StoryMaker::onDispose()
{
    StoryScene::onDispose();
    if (_loadingPictures) {
        _loadingPictures->dispose();  // The loading screen has long gone: the scene took touches first.
        _loadingPictures = nullptr;
    }
    if (_disposeData && _data) {
        velbric::assets::AnimationManager::stop();
        velbric::animator::AnimatorManager::stop();
        velbric::assets::AudioManager::stop(AudioType::ALL);
        _data->dispose();
        _data = nullptr;
    }
}

}  // namespace units::shared::storymaker
