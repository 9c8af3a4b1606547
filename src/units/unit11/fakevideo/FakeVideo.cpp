/*
 * Streams a film on the stage and goes back to the menu when it finishes or a button is pressed.
 * onAddedToStage() puts the film into its own node and starts listening to it, update() waits for
 * the film's time to move on before raising the volume, and beforeLeaving() cuts the listener and
 * then stops playback.
 */
#include "units/unit11/fakevideo/FakeVideo.h"

#include "units/shared/UnitScene.h"
#include "units/shared/VideoScreen.h"
#include "velbric/assets/Video.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionEvent.h"

namespace units::unit11::fakevideo {

FakeVideo::FakeVideo() : units::unit11::KidoraScene(base::make<FakeVideoData>())
{
    _data = base::cast<FakeVideoData>(base::Ref<velbric::core::SceneData>(sceneData()));
    setLeavingStops(shared::media::kAll);
}

void FakeVideo::onAddedToStage()
{
    _videoNode = base::make<velbric::core::NodeGroup>();
    addNode(_videoNode);
    commonData().loadResources();
    addNode(commonData().reference_home());
    setButtonsListener(this);
    _data->loadResources();  // no loading screen: the film streams

    _video = _data->video_fake_button_count();
    shared::showVideo(*_videoNode, *_video);
    _video->setListener(this);
    units::unit11::KidoraScene::onAddedToStage();
}

void FakeVideo::update(double seconds)
{
    units::unit11::KidoraScene::update(seconds);
    // The volume is raised a single time, on the first frame that finds the film past 0.1 s; at
    // exactly 0.1 it still waits, and a scene already leaving does not turn the sound up.
    if (!_turnedUp && _video && !leaving() && _video->time() > kSilent) {
        _video->setVolume(1);
        _turnedUp = true;
    }
}

void FakeVideo::onActionEvent(const velbric::ui::ActionEvent& /*event*/)
{
    leaveToMenu();
}

void FakeVideo::onVideoEvent(const velbric::assets::VideoEvent& event)
{
    if (event.type() == velbric::assets::VideoEvent::FINISH) {
        leaveToMenu();
    }
}

void FakeVideo::beforeLeaving()
{
    // The film's later news must not reach a scene on its way out.
    if (_video) {
        _video->setListener(nullptr);
    }
    velbric::assets::VideoManager::stop();
}

}  // namespace units::unit11::fakevideo
