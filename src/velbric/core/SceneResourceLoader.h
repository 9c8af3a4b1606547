#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "base/Ref.h"
#include "velbric/assets/Asset.h"
#include "velbric/core/SceneDataEvent.h"
#include "velbric/core/TouchListener.h"

namespace platform {
class Timers;
}

namespace velbric::core {

class SceneData;

/// Loads and releases the resources of a scene file's assets (atlas pages, glyph pages, films,
/// sounds): all at once, or one asset a 10 ms timer tick with START, PROGRESS and FINISH to a
/// listener, so that a loading screen can show the progress. An asset that fails is logged and
/// the load goes on. Owned by its `SceneData`, whose tables it reads and which owns its ticks.
class SceneResourceLoader {
public:
    using AssetRef = base::Ref<assets::Asset>;

    explicit SceneResourceLoader(SceneData& data);

    void loadAll(bool loadAtlas, bool loadFonts, bool loadVideos, bool loadAudios);
    /// `assets` names the assets to skip (`ignore` true) or the only ones to load (false).
    void loadAsynchronously(const std::vector<AssetRef>* assets, bool ignore);
    /// Releases every asset's resources; with `keepPlayingSounds`, all but the sounds that play.
    void unloadAll(bool keepPlayingSounds = false);
    /// Forgets a load under way: its assets are being released.
    void clear();

    [[nodiscard]] SceneDataListener* listener() const { return _listener.get(); }
    void setListener(const ListenerRef<SceneDataListener>& listener);

    /// The runtime timers of the asynchronous loads; the engine's start-up sets them.
    static void setTimers(platform::Timers* timers);
    [[nodiscard]] static platform::Timers* timers();

private:
    void dispatch(int type);
    void tick();

    SceneData& _data;
    ListenerRef<SceneDataListener> _listener;
    std::optional<SceneDataEvent> _event;
    std::vector<AssetRef> _elementsToLoad;
    std::vector<AssetRef> _audiosToLoad;
    std::size_t _totalElementsToLoad = 0;
    std::size_t _elementsLoaded = 0;
    double _progress = 0;
};

}  // namespace velbric::core
