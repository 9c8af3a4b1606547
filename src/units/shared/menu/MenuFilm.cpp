#include "units/shared/menu/MenuFilm.h"

#include "units/shared/menu/Menu.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ImageNode.h"

namespace units::shared::menu {

MenuFilm::MenuFilm(Menu& menu) : _menu(menu), _layer(base::make<velbric::core::NodeGroup>()) {}

void MenuFilm::play(std::optional<std::string> section, velbric::assets::VideoTexture& video, std::int32_t loops)
{
    _video = base::ref(&video);
    video.setListener(&_menu);
    if (video.file() != _actualVideo) {
        _actualVideo = video.file();
        _layer->removeNodes(true);
        velbric::assets::VideoManager::stop();
    }
    video.playSection(std::move(section), loops);
    auto node = base::make<velbric::ui::TextureNode>();
    video.setContainer(node.get());
    _layer->addNode(node);
}

void MenuFilm::update(double elapsed)
{
    if (_timeout > 0) {
        _timeout -= elapsed;
        if (_timeout <= 0 && _video && !_video->paused()) {
            _video->pause(true);
            _idlePaused = true;
        }
    }
}

void MenuFilm::restartIdle()
{
    _timeout = Menu::MAX_IDLE_TIME;
    if (_idlePaused && _video) {
        _video->pause(false);
    }
    _idlePaused = false;
}

void MenuFilm::pauseForOverlay()
{
    if (_video && !_video->paused()) {
        _video->pause(true);
    }
    _idlePaused = false;
}

void MenuFilm::resumeFromOverlay()
{
    if (_video) {
        _video->pause(false);
    }
}

}  // namespace units::shared::menu
