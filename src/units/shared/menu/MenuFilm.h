#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Ref.h"

namespace velbric::assets {
class VideoTexture;
}
namespace velbric::core {
class NodeGroup;
}

namespace units::shared::menu {

class Menu;

/// The film under a menu: the layer it shows in, which film and section play, and its pauses,
/// after 180 s without a touch and while a document or the credits cover it. Owned by the menu,
/// which picks the films and listens to their events.
class MenuFilm {
public:
    explicit MenuFilm(Menu& menu);

    /// The layer the film shows in, at the bottom of the menu.
    [[nodiscard]] velbric::core::NodeGroup& layer() const { return *_layer; }
    /// The film playing, or last played; null before the first.
    [[nodiscard]] velbric::assets::VideoTexture* current() const { return _video.get(); }
    [[nodiscard]] double idleTime() const { return _timeout; }

    /// Plays `section` of `video` (none: the whole film) with `loops`; a new film replaces the
    /// picture of the one before.
    void play(std::optional<std::string> section, velbric::assets::VideoTexture& video, std::int32_t loops);

    /// Counts the seconds without a touch; the film pauses when they run out.
    void update(double elapsed);
    /// A touch: the count starts again and an idle pause ends.
    void restartIdle();
    void pauseForOverlay();
    void resumeFromOverlay();

private:
    Menu& _menu;
    base::Ref<velbric::core::NodeGroup> _layer;
    base::Ref<velbric::assets::VideoTexture> _video;
    std::string _actualVideo;
    double _timeout = 0;
    bool _idlePaused = false;
};

}  // namespace units::shared::menu
