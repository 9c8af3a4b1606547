#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Error.h"
#include "base/Ref.h"
#include "velbric/assets/Asset.h"
#include "velbric/assets/Font.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/Node.h"
#include "velbric/core/NodeClass.h"
#include "velbric/core/SceneDataEvent.h"
#include "velbric/core/SceneRecords.h"
#include "velbric/core/SceneResourceLoader.h"
#include "velbric/core/TouchListener.h"

namespace platform {
class Timers;
}

namespace velbric::core {

class Node;
class NodeGroup;

/// The contents of one scene file: strings per locale, tags, and tables of atlases, animations,
/// sequences, fonts, videos, audios, plain files, reusable node trees (references) and the node
/// trees that scenes show (layouts), all in file order. Reads the file whole, creates every asset
/// and node at once, and hands them out by index, id and tag (copies where a user needs its own).
/// Loads and releases the assets' resources, at once or over timer ticks with progress events.
///
/// Generated bindings classes derive from it, one per scene file, and index its tables. It owns
/// every entry of its tables; the scene that shows it owns it.
///
/// It finds the file and holds and hands out the tables; its `SceneFileReader` fills them from
/// the file (scene files come from downloads: the reader checks them) and its
/// `SceneResourceLoader` loads and releases the assets' resources.
class SceneData : public base::Object {
public:
    /// Deepest nesting of node records (and of the trees that copies of references build).
    static constexpr int kMaxDepth = 64;
    /// Most nodes one scene file may make, copies of references included.
    static constexpr std::int64_t kMaxNodes = 200000;

    /// `file` is a path under "data/" as the bindings name it; `locale` none means the game's.
    /// `className` is the bindings class's qualified name: unit bindings ("units.unit<N>...")
    /// read their file from "unit<N>/data/" in private storage.
    explicit SceneData(const std::string& file, std::optional<std::string> locale = std::nullopt, bool load = true,
                       std::string_view className = "velbric.core::SceneData");
    ~SceneData() override;

    /// Reads the file unless it was read already (also after a failed read).
    void load();

    [[nodiscard]] const std::string& file() const noexcept { return _file; }
    [[nodiscard]] const std::string& locale() const noexcept { return _locale; }
    [[nodiscard]] bool loaded() const noexcept { return _loaded; }
    /// "units.unit<N>" for unit bindings, empty otherwise.
    [[nodiscard]] const std::string& packageName() const noexcept { return _packageName; }

    // Look-ups. Index look-ups fail with "Scene.getByIndex(): <Type> invalid index - <i>" and id
    // look-ups with "Scene.getById(): <Type> invalid id - <id>" unless `canBeNull`; tag look-ups
    // never fail. Queries are lower-cased.
    [[nodiscard]] const std::vector<std::string>& getStrings() const { return _strings; }
    [[nodiscard]] std::optional<std::string> getString(int index, bool canBeNull = false) const;
    [[nodiscard]] const std::vector<std::string>& getTags() const { return _tags; }
    [[nodiscard]] std::optional<std::string> getTag(int index, bool canBeNull = false) const;

    using AssetRef = base::Ref<assets::Asset>;
    using NodeRef = base::Ref<Node>;

    [[nodiscard]] const std::vector<base::Ref<assets::TextureAtlas>>& getAtlases() const { return _atlases; }
    [[nodiscard]] base::Ref<assets::TextureAtlas> getAtlas(int index, bool canBeNull = false) const;
    [[nodiscard]] base::Ref<assets::TextureAtlas> getAtlasById(std::string_view id, bool canBeNull = false) const;
    [[nodiscard]] base::Ref<assets::TextureAtlas> getAtlasByTag(std::string_view tag) const;
    [[nodiscard]] std::vector<base::Ref<assets::TextureAtlas>> getAtlasesByTag(std::string_view tag) const;

    [[nodiscard]] const std::vector<AssetRef>& getAnimations() const { return _animations; }
    [[nodiscard]] AssetRef getAnimation(int index, bool duplicate = true, bool canBeNull = false) const;
    [[nodiscard]] AssetRef getAnimationById(std::string_view id, bool duplicate = true, bool canBeNull = false) const;
    [[nodiscard]] AssetRef getAnimationByTag(std::string_view tag, bool duplicate = true) const;
    [[nodiscard]] std::vector<AssetRef> getAnimationsByTag(std::string_view tag, bool duplicate = true) const;

    [[nodiscard]] const std::vector<AssetRef>& getSequences() const { return _sequences; }
    [[nodiscard]] AssetRef getSequence(int index, bool duplicate = true, bool canBeNull = false) const;
    [[nodiscard]] AssetRef getSequenceById(std::string_view id, bool duplicate = true, bool canBeNull = false) const;
    [[nodiscard]] AssetRef getSequenceByTag(std::string_view tag, bool duplicate = true) const;
    [[nodiscard]] std::vector<AssetRef> getSequencesByTag(std::string_view tag, bool duplicate = true) const;

    [[nodiscard]] const std::vector<base::Ref<assets::Font>>& getFonts() const { return _fonts; }
    [[nodiscard]] base::Ref<assets::Font> getFont(int index, bool canBeNull = false) const;
    [[nodiscard]] base::Ref<assets::Font> getFontById(std::string_view id, bool canBeNull = false) const;
    [[nodiscard]] base::Ref<assets::Font> getFontByTag(std::string_view tag) const;
    [[nodiscard]] std::vector<base::Ref<assets::Font>> getFontsByTag(std::string_view tag) const;

    [[nodiscard]] const std::vector<AssetRef>& getVideos() const { return _videos; }
    [[nodiscard]] AssetRef getVideo(int index, bool duplicate = false, bool canBeNull = false) const;
    [[nodiscard]] AssetRef getVideoById(std::string_view id, bool duplicate = false, bool canBeNull = false) const;
    [[nodiscard]] AssetRef getVideoByTag(std::string_view tag, bool duplicate = false) const;
    [[nodiscard]] std::vector<AssetRef> getVideosByTag(std::string_view tag, bool duplicate = false) const;
    /// As the video look-ups, and the video found must be exported as a video texture, else
    /// "Video is not exported as VideoTexture: <id>".
    [[nodiscard]] AssetRef getVideoTexture(int index, bool duplicate = false, bool canBeNull = false) const;
    [[nodiscard]] AssetRef getVideoTextureById(std::string_view id, bool duplicate = false,
                                               bool canBeNull = false) const;
    [[nodiscard]] AssetRef getVideoTextureByTag(std::string_view tag, bool duplicate = false) const;

    [[nodiscard]] const std::vector<AssetRef>& getAudios() const { return _audios; }
    [[nodiscard]] AssetRef getAudio(int index, bool duplicate = false, bool canBeNull = false) const;
    [[nodiscard]] AssetRef getAudioById(std::string_view id, bool duplicate = false, bool canBeNull = false) const;
    [[nodiscard]] AssetRef getAudioByTag(std::string_view tag, bool duplicate = false) const;
    [[nodiscard]] std::vector<AssetRef> getAudiosByTag(std::string_view tag, bool duplicate = false) const;

    [[nodiscard]] const std::vector<AssetRef>& getFiles() const { return _files; }
    [[nodiscard]] AssetRef getFile(int index, bool canBeNull = false) const;
    [[nodiscard]] AssetRef getFileById(std::string_view id, bool canBeNull = false) const;
    [[nodiscard]] AssetRef getFileByTag(std::string_view tag) const;
    [[nodiscard]] std::vector<AssetRef> getFilesByTag(std::string_view tag) const;

    /// Always copies of the trees.
    [[nodiscard]] NodeRef getReference(int index, bool canBeNull = false) const;
    [[nodiscard]] NodeRef getReferenceById(std::string_view id, bool canBeNull = false) const;
    [[nodiscard]] NodeRef getReferenceByTag(std::string_view tag) const;
    [[nodiscard]] std::vector<NodeRef> getReferencesByTag(std::string_view tag) const;
    [[nodiscard]] NodeRef getLayout(int index, bool canBeNull = false) const;
    [[nodiscard]] NodeRef getLayoutById(std::string_view id, bool canBeNull = false) const;
    [[nodiscard]] NodeRef getLayoutByTag(std::string_view tag) const;
    [[nodiscard]] std::vector<NodeRef> getLayoutsByTag(std::string_view tag) const;

    // Resources.
    /// Loads at once every atlas, then font, video and audio (streaming ones too).
    void loadResources(bool loadAtlas = true, bool loadFonts = true, bool loadVideos = true, bool loadAudios = true);
    /// Loads the fonts, then the atlases, one each 10 ms tick, then the non-streaming audios in a
    /// last tick, with START, PROGRESS and FINISH to the listener. `assets` names the assets to
    /// skip (`ignore` true) or the only ones to load (false). An asset that fails is logged and
    /// the load goes on, so FINISH always comes.
    void loadResourcesAsynchronously(const std::vector<AssetRef>* assets = nullptr, bool ignore = true);
    /// What `unloadResources` leaves loaded.
    enum class Keep : std::uint8_t {
        Nothing,
        /// The sounds that play at the call, which go on where they play; all else is released.
        PlayingSounds,
    };
    void unloadResources(Keep keep = Keep::Nothing);
    /// Starts reading the pages of every atlas on workers for whichever scene data of this file
    /// loads them next, this one or one made later: a scene whose data cannot be made yet reads
    /// its pictures while the program waits for something else.
    void readAhead() const;

    [[nodiscard]] SceneDataListener* listener() const;
    void setListener(const ListenerRef<SceneDataListener>& listener);

    /// Switches the strings, audios and videos to another locale of the file.
    void reloadLocale(const std::string& locale);

    /// The runtime timers of the asynchronous load; the engine's start-up sets them.
    static void setTimers(platform::Timers* timers);
    [[nodiscard]] static platform::Timers* timers();

protected:
    /// Enters a node class into the linkage table under its qualified name.
    template <class T>
    void registerLinkage()
    {
        registerLinkage(T::kClassName, [] { return base::Ref<Node>(base::make<T>()); });
    }
    void registerLinkage(std::string_view qualifiedName, NodeClass::Factory factory);

    void onDispose() override;

    /// Checked access for the bindings classes: the entry at `index` of `table`, as the class
    /// `T` that the file gives it. An index outside the table, or an entry of another class,
    /// throws naming the table, so a bindings class built for another version of its file fails
    /// cleanly instead of reading past a table.
    template <class T, class E>
    [[nodiscard]] base::Ref<T> bound(const std::vector<base::Ref<E>>& table, std::size_t index,
                                     std::string_view what) const
    {
        base::Ref<T> entry = base::cast<T>(base::at(table, index, what));
        if (!entry) {
            throw base::Error("SceneData.bound()", "Entry of another class", std::string(what) + " - " + _file);
        }
        return entry;
    }
    /// The same, as a copy (animations, sequences, references and layouts).
    template <class T, class E>
    [[nodiscard]] base::Ref<T> boundCopy(const std::vector<base::Ref<E>>& table, std::size_t index,
                                         std::string_view what) const
    {
        const auto& entry = base::at(table, index, what);
        base::Ref<T> copy = base::cast<T>(entry->duplicate());
        if (!copy) {
            throw base::Error("SceneData.bound()", "Entry of another class", std::string(what) + " - " + _file);
        }
        return copy;
    }
    [[nodiscard]] const std::string& boundString(std::size_t index) const
    {
        return base::at(_strings, index, "strings");
    }
    [[nodiscard]] const std::string& boundTag(std::size_t index) const { return base::at(_tags, index, "tags"); }

    // The tables, in file order, and their id maps.
    std::vector<std::string> _locales;
    std::vector<std::vector<std::string>> _localeStrings;
    std::size_t _localeIndex = 0;
    /// The strings of the locale in force.
    std::vector<std::string> _strings;
    std::vector<std::string> _tags;
    std::vector<base::Ref<assets::TextureAtlas>> _atlases;
    std::unordered_map<std::string, base::Ref<assets::TextureAtlas>> _atlasesIndexer;
    std::vector<AssetRef> _animations;
    std::unordered_map<std::string, AssetRef> _animationsIndexer;
    std::vector<AssetRef> _sequences;
    std::unordered_map<std::string, AssetRef> _sequencesIndexer;
    std::vector<base::Ref<assets::Font>> _fonts;
    std::unordered_map<std::string, base::Ref<assets::Font>> _fontsIndexer;
    std::vector<AssetRef> _videos;
    std::unordered_map<std::string, AssetRef> _videosIndexer;
    std::vector<bool> _videoIsTexture;
    std::vector<AssetRef> _audios;
    std::unordered_map<std::string, AssetRef> _audiosIndexer;
    std::vector<AssetRef> _files;
    std::unordered_map<std::string, AssetRef> _filesIndexer;
    std::vector<NodeRef> _references;
    std::unordered_map<std::string, NodeRef> _referencesIndexer;
    std::vector<NodeRef> _layouts;
    std::unordered_map<std::string, NodeRef> _layoutsIndexer;

private:
    /// The reader fills the tables above and reads the file's place and locale below.
    friend class SceneFileReader;

    void release();
    [[nodiscard]] AssetRef videoTexture(AssetRef video) const;

    std::string _file;
    std::string _dataRoot;  // The folder no path may leave: the data folder of the file.
    std::string _locale;
    bool _loaded = false;
    std::string _packageName;
    std::map<std::string, NodeClass::Factory, std::less<>> _linkages;
    SceneResourceLoader _resources{*this};
};

}  // namespace velbric::core
