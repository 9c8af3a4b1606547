#include "units/shared/Film.h"

#include <utility>

#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/ui/ImageNode.h"

namespace units::shared {

using velbric::assets::VideoEvent;
using velbric::assets::VideoTexture;

Film::Film() = default;

void Film::play(VideoTexture& film, std::optional<std::string> section, std::int32_t loops)
{
    if (disposed()) {
        return;
    }
    const base::Ref<Film> self(this);  // A handler of the stop below may let the layer go.
    const base::Ref<VideoTexture> next(&film);
    if (_film.get() != &film || film.file() != _file) {
        if (_film && _film->playing()) {
            _film->stop(true);
        }
        dropPicture();
        _file = film.file();
    }
    _film = next;
    film.setListener(this);
    // A film whose texture was let go makes a new one, which its picture must take again.
    const bool newTexture = film.texture() == nullptr;
    film.playSection(std::move(section), loops);
    if (disposed() || _film.get() != &film) {
        return;  // A handler of the section's start moved on.
    }
    if (!_picture) {
        _picture = base::make<velbric::ui::TextureNode>();
        addNode(_picture);
        film.setContainer(_picture.get());
    } else if (newTexture) {
        film.setContainer(_picture.get());
    }
}

void Film::stop()
{
    if (const base::Ref<VideoTexture> film = std::exchange(_film, nullptr)) {
        film->stop(true);
    }
    _file.clear();
    dropPicture();
}

void Film::dropPicture()
{
    _picture = nullptr;
    removeNodes(true);
}

void Film::onSectionEnd(std::string section, SectionEnd handler)
{
    _sectionEnds[std::move(section)] = std::move(handler);
}

void Film::onVideoEvent(const VideoEvent& event)
{
    if (disposed()) {
        return;
    }
    const base::Ref<Film> self(this);
    // The event is the film's own and is refilled by whatever a handler plays: read it first.
    const std::int32_t type = event.type();
    const auto section = event.section();
    auto* film = dynamic_cast<VideoTexture*>(event.video());
    const base::Ref<VideoTexture> hold(film);
    if (_events) {
        const Events events = _events;
        events(event);
    }
    if (type != VideoEvent::SECTION_END || !section || film == nullptr || disposed()) {
        return;
    }
    if (const auto found = _sectionEnds.find(section->name()); found != _sectionEnds.end()) {
        const SectionEnd handler = found->second;
        handler(*film);
    }
}

void Film::onDispose()
{
    if (const base::Ref<VideoTexture> film = std::exchange(_film, nullptr)) {
        // Another layer may have taken the film since: it is that layer's now.
        if (film->listener() == static_cast<velbric::assets::VideoListener*>(this)) {
            film->setListener(nullptr);
            film->stop(true);
        }
    }
    _picture = nullptr;
    _sectionEnds.clear();
    _events = nullptr;
    velbric::core::NodeGroup::onDispose();
}

}  // namespace units::shared
