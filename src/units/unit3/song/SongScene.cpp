/*
 * Gives song scenes one way out. Back and the end of the media both call exit, which stops the
 * media and opens a new hub, at once or from onFadedIn.
 */
#include "units/unit3/song/SongScene.h"

#include "units/unit3/song/Song.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit3::song {

SongScene::SongScene(bool nativeRender) : units::unit3::KidoraScene(base::make<SongData>(), nativeRender)
{
    _data = base::cast<SongData>(base::Ref<velbric::core::SceneData>(sceneData()));
}

void SongScene::addBack()
{
    commonData().loadResources();
    addNode(commonData().layout_back());
    setButtonsListener(this);
}

void SongScene::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const auto* button = dynamic_cast<const velbric::ui::Button*>(event.target());
    if (button != nullptr && button->tag() == commonData().tag_common_back()) {
        exit();
    }
}

void SongScene::exit()
{
    if (_exited) {
        return;
    }
    // Set before endMedia, so an event raised while the media stop finds the scene exited and
    // cannot run this again. If the film ends during the fade-in, the media stop now, _leaveWhenIn
    // becomes true and onFadedIn opens the hub once.
    _exited = true;
    setTouchable(false);
    endMedia();
    if (fading() && !leaving()) {
        _leaveWhenIn = true;  // Still arriving: a switch now would be lost.
        return;
    }
    openOrMenu("song", [] { return base::make<Song>(); });
}

void SongScene::onFadedIn()
{
    if (_leaveWhenIn) {
        _leaveWhenIn = false;
        openOrMenu("song", [] { return base::make<Song>(); });
    }
}

}  // namespace units::unit3::song
