#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Ref.h"
#include "units/shared/Film.h"

namespace velbric::assets {
class VideoTexture;
}

namespace units::shared::menu {

class Menu;

/// The film under a menu: the layer it shows in, which film and section play, and its pauses,
/// after 180 s without a touch and while a document or the credits cover it. Owned by the menu,
/// which picks the films, hears their events and gives the layer its section handlers.
class MenuFilm {
public:
    explicit MenuFilm(Menu& menu);

    /// The layer the film shows in, at the bottom of the menu.
    [[nodiscard]] Film& layer() const { return *_layer; }
    /// The film playing, or last played; null before the first.
    [[nodiscard]] velbric::assets::VideoTexture* current() const { return _layer->current(); }
    [[nodiscard]] double idleTime() const { return _timeout; }

    /// Plays `section` of `video` (none: the whole film) with `loops`; a new film replaces the
    /// one before.
    void play(std::optional<std::string> section, velbric::assets::VideoTexture& video, std::int32_t loops);

    /// Counts the seconds without a touch; the film pauses when they run out.
    void update(double elapsed);
    /// A touch: the count starts again and an idle pause ends.
    void restartIdle();
    void pauseForOverlay();
    void resumeFromOverlay();

private:
    base::Ref<Film> _layer;
    double _timeout = 0;
    bool _idlePaused = false;
};

}  // namespace units::shared::menu
