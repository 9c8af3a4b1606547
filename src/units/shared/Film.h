#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/Ref.h"
#include "velbric/assets/VideoListener.h"
#include "velbric/core/NodeGroup.h"

namespace velbric::assets {
class VideoTexture;
}
namespace velbric::ui {
class TextureNode;
}

namespace units::shared {

/// A layer of an activity's screen that shows one video texture at a time and plays its named
/// sections, with a handler per section end: the presenter beside the quiz's grid, a menu's
/// background, a game's story clips. Several may play at once, each with its own picture.
///
/// The layer listens to the films it plays. A film other than the one before (another video, or
/// its file changed with the language) stops that one and drops its picture; the same film playing
/// another section keeps its picture. A section's end runs the handler of its name; a section
/// looped for ever never ends. Disposing the layer stops its film, which then tells nobody
/// anything, and forgets the handlers.
///
/// The activity owns the layer as one of its nodes; the films belong to their scene data. A film
/// plays in one layer at a time.
///
///     _film->onSectionEnd("intro", [this](VideoTexture& film) { _film->play(film, "idle", -1); });
///     _film->play(*data.video_mippo(), "intro");
class Film : public velbric::core::NodeGroup, public velbric::assets::VideoListener {
public:
    using SectionEnd = std::function<void(velbric::assets::VideoTexture& film)>;
    using Events = std::function<void(const velbric::assets::VideoEvent& event)>;

    Film();

    /// Plays `section` of `film`, or the whole film with none, `loops` times (negative: for
    /// ever; 0 and 1: once).
    void play(velbric::assets::VideoTexture& film, std::optional<std::string> section = std::nullopt,
              std::int32_t loops = 0);
    /// Stops the film, letting its stream go, and drops its picture. The handlers stay.
    void stop();
    /// The film playing, or played last; none before the first and after `stop`.
    [[nodiscard]] velbric::assets::VideoTexture* current() const { return _film.get(); }

    /// What runs when a section of that name ends; a second handler for a name replaces the first.
    void onSectionEnd(std::string section, SectionEnd handler);
    /// Sees every event of the films played here (their first news, stops, ends) before the
    /// section handlers.
    void onEvents(Events handler) { _events = std::move(handler); }

    void onVideoEvent(const velbric::assets::VideoEvent& event) override;

protected:
    void onDispose() override;

private:
    void dropPicture();

    base::Ref<velbric::assets::VideoTexture> _film;
    std::string _file;
    base::Ref<velbric::ui::TextureNode> _picture;
    std::map<std::string, SectionEnd, std::less<>> _sectionEnds;
    Events _events;
};

}  // namespace units::shared
