/*
 * Plays the menu's film through one layer and pauses it for two separate reasons, a lack of
 * touches and a covering overlay, with `_idlePaused` marking the pause that a touch may undo.
 */
#include "units/shared/menu/MenuFilm.h"

#include "units/shared/menu/Menu.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoTexture.h"

namespace units::shared::menu {

MenuFilm::MenuFilm(Menu& menu) : _layer(base::make<Film>())
{
    _layer->onEvents([&menu](const velbric::assets::VideoEvent& event) { menu.onVideoEvent(event); });
}

void MenuFilm::play(std::optional<std::string> section, velbric::assets::VideoTexture& video, std::int32_t loops)
{
    _layer->play(video, std::move(section), loops);
}

void MenuFilm::update(double elapsed)
{
    // Zero means that no count is running: `restartIdle` starts one, and once it has run out this
    // test keeps the pause from repeating.
    if (_timeout > 0) {
        _timeout -= elapsed;
        if (_timeout <= 0 && current() != nullptr && !current()->paused()) {
            current()->pause(true);
            _idlePaused = true;
        }
    }
}

void MenuFilm::restartIdle()
{
    _timeout = Menu::MAX_IDLE_TIME;
    if (_idlePaused && current() != nullptr) {
        current()->pause(false);
    }
    _idlePaused = false;
}

void MenuFilm::pauseForOverlay()
{
    if (current() != nullptr && !current()->paused()) {
        current()->pause(true);
    }
    // With the flag cleared, a touch restarts the count but leaves the covered film paused.
    _idlePaused = false;
}

void MenuFilm::resumeFromOverlay()
{
    if (current() != nullptr) {
        current()->pause(false);
    }
}

}  // namespace units::shared::menu
