#include "velbric/core/SceneResourceLoader.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Log.h"
#include "platform/Device.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/SceneData.h"

namespace velbric::core {

namespace {

platform::Timers* gTimers = nullptr;
/// The sounds taken in one tick, once the pictures are in.
constexpr std::size_t kAudiosPerTick = 16;

}  // namespace

SceneResourceLoader::SceneResourceLoader(SceneData& data) : _data(data) {}

void SceneResourceLoader::setTimers(platform::Timers* timers)
{
    gTimers = timers;
}

platform::Timers* SceneResourceLoader::timers()
{
    return gTimers;
}

void SceneResourceLoader::loadAll(bool loadAtlas, bool loadFonts, bool loadVideos, bool loadAudios)
{
    if (loadAtlas) {
        for (const auto& atlas : _data.getAtlases()) {
            atlas->prefetch();  // The pages are read side by side while the first ones upload.
        }
        // Each page goes to the GPU on the renderer's upload worker while the next is read; the
        // first frame that draws one waits for it, and a page that no frame draws yet costs this
        // thread nothing.
        for (const auto& atlas : _data.getAtlases()) {
            atlas->loadResourcesAside();
        }
    }
    if (loadFonts) {
        for (const auto& font : _data.getFonts()) {
            font->loadResources();
        }
    }
    if (loadVideos) {
        for (const auto& video : _data.getVideos()) {
            video->loadResources();
        }
    }
    if (loadAudios) {
        // A sound that cannot be read is reported and plays as silence of its length, as a film
        // that cannot be read is ended: the scene can still be shown and played.
        for (const auto& audio : _data.getAudios()) {
            audio->prefetch();
        }
        for (const auto& audio : _data.getAudios()) {
            base::log::guarded("SceneData.loadResources(): " + audio->toString() + " - " + _data.file(),
                               [&] { audio->loadResources(); });
        }
    }
}

void SceneResourceLoader::unloadAll(bool keepPlayingSounds)
{
    for (const auto& atlas : _data.getAtlases()) {
        atlas->unloadResources();
    }
    for (const auto& font : _data.getFonts()) {
        font->unloadResources();
    }
    for (const auto& video : _data.getVideos()) {
        video->unloadResources();
    }
    for (const auto& asset : _data.getAudios()) {
        // An unloaded sound stops: one kept goes on where it plays.
        const auto* audio = dynamic_cast<const assets::Audio*>(asset.get());
        if (!keepPlayingSounds || audio == nullptr || !audio->playing()) {
            asset->unloadResources();
        }
    }
}

void SceneResourceLoader::setListener(const ListenerRef<SceneDataListener>& listener)
{
    if (listener.get() == _listener.get()) {
        return;
    }
    _listener = listener;
    if (_listener) {
        _event.emplace(SceneDataEvent::START, 0.0);
    } else {
        _event.reset();
    }
}

void SceneResourceLoader::dispatch(int type)
{
    SceneDataListener* listener = _listener.get();
    if (listener == nullptr || !_event) {
        return;
    }
    _event->set(type, _progress);
    listener->onSceneEvent(*_event);
}

void SceneResourceLoader::loadAsynchronously(const std::vector<AssetRef>* assets, bool ignore)
{
    if (!_listener) {
        throw base::Error("SceneData.loadResourcesAsynchronously()", "Listener not set", _data.file());
    }
    dispatch(SceneDataEvent::START);
    _elementsLoaded = 0;
    _elementsToLoad.clear();
    _audiosToLoad.clear();
    auto selected = [&](const assets::Asset* asset) {
        if (assets == nullptr) {
            return true;
        }
        const bool listed =
            std::any_of(assets->begin(), assets->end(), [&](const AssetRef& a) { return a.get() == asset; });
        return listed != ignore;
    };
    for (const auto& font : _data.getFonts()) {
        if (selected(font.get())) {
            _elementsToLoad.push_back(font);
        }
    }
    for (const auto& audio : _data.getAudios()) {
        if (!audio->streaming() && selected(audio.get())) {
            _audiosToLoad.push_back(audio);
        }
    }
    for (const auto& atlas : _data.getAtlases()) {
        if (selected(atlas.get())) {
            _elementsToLoad.push_back(atlas);
        }
    }
    _totalElementsToLoad = _elementsToLoad.size();
    for (const auto& element : _elementsToLoad) {
        element->prefetch();  // Read side by side; each tick then mostly uploads what was read.
    }
    for (const auto& audio : _audiosToLoad) {
        audio->prefetch();  // Checked on workers while the pictures load.
    }
    if (gTimers == nullptr) {
        throw base::Error("SceneData.loadResourcesAsynchronously()", "No timers", _data.file());
    }
    gTimers->after(0.010, base::Task(&_data, [this] { tick(); }));
}

void SceneResourceLoader::tick()
{
    if (!_elementsToLoad.empty()) {
        ++_elementsLoaded;
        _progress = static_cast<double>(_elementsLoaded) / static_cast<double>(_totalElementsToLoad);
        dispatch(SceneDataEvent::PROGRESS);
        AssetRef element = _elementsToLoad.front();
        _elementsToLoad.erase(_elementsToLoad.begin());
        // A failed asset is logged and the load goes on: the loading screen waits for FINISH.
        // Nothing draws the scene's pages before the scene is built at the end, so their pixels go
        // to the GPU on the renderer's upload worker while the next ones are read and the screen
        // fades: the tick only takes what a worker read.
        base::log::guarded("SceneData.loadResourcesAsynchronously(): " + element->toString() + " - " + _data.file(),
                           [&] { element->loadResourcesAside(); });
        gTimers->after(0.010, base::Task(&_data, [this] { tick(); }));
        return;
    }
    // The sounds, whose checks have run on workers since the start, a few a tick: a tick takes
    // what a worker checked instead of waiting for the checks of the whole scene at once.
    const std::size_t count = std::min(_audiosToLoad.size(), kAudiosPerTick);
    std::vector<AssetRef> audios(_audiosToLoad.begin(), _audiosToLoad.begin() + static_cast<std::ptrdiff_t>(count));
    _audiosToLoad.erase(_audiosToLoad.begin(), _audiosToLoad.begin() + static_cast<std::ptrdiff_t>(count));
    for (const auto& audio : audios) {
        base::log::guarded("SceneData.loadResourcesAsynchronously(): " + audio->toString() + " - " + _data.file(),
                           [&] { audio->loadResources(); });
    }
    if (!_audiosToLoad.empty()) {
        gTimers->after(0.010, base::Task(&_data, [this] { tick(); }));
        return;
    }
    dispatch(SceneDataEvent::FINISH);
}

void SceneResourceLoader::clear()
{
    _elementsToLoad.clear();
    _audiosToLoad.clear();
}

}  // namespace velbric::core
