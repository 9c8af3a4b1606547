/*
 * Locates one scene file, has a reader fill the tables from it, and serves the entries by index,
 * id or tag. The constructor settles the path, the data root, the locale and the known node
 * classes before it optionally loads, because the reader works from them. Look-ups go through a
 * few shared templates, and a second step copies the result where the caller needs its own object.
 * Loading and unloading of resources is handed to the resource loader. Disposal releases the table
 * entries themselves, so uncopied entries held elsewhere are disposed with them.
 */
#include "velbric/core/SceneData.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <utility>

#include "base/Error.h"
#include "base/Log.h"
#include "platform/Device.h"
#include "velbric/core/Game.h"
#include "velbric/core/Node.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/NodeReference.h"
#include "velbric/core/SceneFileReader.h"
#include "velbric/io/ByteArray.h"
#include "velbric/io/Folders.h"
#include "velbric/io/IOUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"
#include "velbric/ui/Label.h"
#include "velbric/ui/SequenceNode.h"
#include "velbric/ui/TextureAtlasFrameNode.h"

namespace velbric::core {

namespace {

// Lower-cases byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char can hold for bytes above 127.
std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Shared index look-up. `canBeNull` only governs an index outside the table, where it swaps the
// exception for an empty value; an empty entry inside the table is returned as it is in either
// case.
template <class T>
T byIndex(const std::vector<T>& table, int index, bool canBeNull, const char* type)
{
    if (index >= 0 && static_cast<std::size_t>(index) < table.size()) {
        return table[static_cast<std::size_t>(index)];
    }
    if (canBeNull) {
        return T{};
    }
    throw base::RangeError(std::string("Scene.getByIndex(): ") + type + " invalid index - " + std::to_string(index));
}

// Shared id look-up. Only the query is lower-cased, so the map's keys must be lower-case already
// or they can never be found. The error shows the lowered key, not the caller's spelling.
template <class T>
T byId(const std::unordered_map<std::string, T>& map, std::string_view id, bool canBeNull, const char* type)
{
    const std::string key = lower(id);
    if (auto it = map.find(key); it != map.end()) {
        return it->second;
    }
    if (canBeNull) {
        return T{};
    }
    throw base::ArgumentError(std::string("Scene.getById(): ") + type + " invalid id - " + key);
}

// Scans in table order, so among entries that share a tag the earliest wins. Entry tags are
// compared as stored and must be lower-case to match.
template <class T>
T firstByTag(const std::vector<T>& table, std::string_view tag)
{
    const std::string key = lower(tag);
    for (const auto& entry : table) {
        // An empty query matches nothing; without the check it would match every entry whose tag
        // is empty.
        if (entry && !key.empty() && entry->tag() == key) {
            return entry;
        }
    }
    return T{};
}

// Same matching rules as firstByTag. Empty entries are skipped here, which is why callers may call
// duplicate() on each result without testing it.
template <class T>
std::vector<T> allByTag(const std::vector<T>& table, std::string_view tag)
{
    const std::string key = lower(tag);
    std::vector<T> out;
    for (const auto& entry : table) {
        if (entry && !key.empty() && entry->tag() == key) {
            out.push_back(entry);
        }
    }
    return out;
}

// Passes an empty reference through, so a look-up that found nothing under `canBeNull` or by tag
// stays empty instead of being dereferenced.
SceneData::AssetRef copyOf(const SceneData::AssetRef& asset, bool duplicate)
{
    return duplicate && asset ? asset->duplicate() : asset;
}

// Takes the list by value and replaces its elements in place; the table it was collected from
// keeps its originals. The elements must not be empty, as allByTag ensures.
std::vector<SceneData::AssetRef> copiesOf(std::vector<SceneData::AssetRef> assets, bool duplicate)
{
    if (duplicate) {
        for (auto& asset : assets) {
            asset = asset->duplicate();
        }
    }
    return assets;
}

base::Ref<Node> treeCopy(const base::Ref<Node>& node)
{
    return node ? node->duplicate() : node;
}

}  // namespace

SceneData::SceneData(const std::string& file, std::optional<std::string> locale, bool load, std::string_view className)
{
    namespace fs = std::filesystem;
    const std::string name(className);
    std::string folder = io::Folders::application();
    // Takes the unit from between the first dot and the next dot or colon. For "units.unit3.Menu"
    // the dots are at 5 and 11, so substr(6, 5) gives "unit3", the package is "units.unit3" and
    // the folder is "unit3" in storage. With no second separator the count is huge and substr
    // stops at the end of the name. A name without a dot keeps the application folder.
    if (name.rfind("units", 0) == 0) {
        const auto firstDot = name.find('.');
        const auto secondDot = name.find_first_of(".:", firstDot + 1);
        if (firstDot != std::string::npos) {
            const std::string unit = name.substr(firstDot + 1, secondDot - firstDot - 1);
            _packageName = "units." + unit;
            folder = (fs::path(io::Folders::storage()) / unit).string();
        }
    }
    // Normalising is purely textual: it folds "." and ".." without looking at the disk, so the
    // file need not exist yet.
    _file = (fs::path(folder) / file).lexically_normal().string();
    // Every path the file names must stay inside the data folder that holds it.
    _dataRoot = (fs::path(folder) / "data").lexically_normal().string();
    // A file not named under "data/" is confined to its own folder instead. "data/a/b" keeps the
    // whole data folder as its root.
    if (file.rfind("data/", 0) != 0) {
        _dataRoot = io::IOUtil::folderOf(_file);
    }
    // An explicit locale wins over the game's. With neither, the locale stays empty.
    if (locale) {
        _locale = *locale;
    } else if (Game* game = Game::instance()) {
        _locale = game->locale();
    }
    // The engine's picture and text nodes that scene files name, reachable by qualified name.
    static const bool registered = [] {
        NodeClass::add<ui::TextureAtlasFrameNode>();
        NodeClass::add<ui::ImageNode>();
        NodeClass::add<ui::TextureNode>();
        NodeClass::add<ui::BitmapDataNode>();
        NodeClass::add<ui::Label>();
        NodeClass::add<ui::AnimationNode>();
        NodeClass::add<ui::SequenceNode>();
        NodeClass::add<ui::Button>();
        return true;
    }();
    (void)registered;
    registerLinkage<NodeGroup>();
    registerLinkage<NodeReference>();
    registerLinkage<ui::TextureAtlasFrameNode>();
    registerLinkage<ui::Label>();
    // This runs before the constructor body of a derived class, so linkages entered in such a body
    // are not yet in the table during this read. A class that needs them there passes false and
    // calls load() itself.
    if (load) {
        this->load();
    }
}

SceneData::~SceneData() = default;

void SceneData::registerLinkage(std::string_view qualifiedName, NodeClass::Factory factory)
{
    // A later registration under the same name replaces the earlier one, so a derived class can
    // substitute its own class for a default.
    _linkages.insert_or_assign(std::string(qualifiedName), factory);
}

void SceneData::setTimers(platform::Timers* timers)
{
    SceneResourceLoader::setTimers(timers);
}

platform::Timers* SceneData::timers()
{
    return SceneResourceLoader::timers();
}

void SceneData::load()
{
    if (_loaded) {
        return;
    }
    // Set before reading, so a failed read is not tried again by the next call, and release()
    // still clears whatever the reader had entered before it failed.
    _loaded = true;
    io::ByteArray bytes;
    try {
        bytes = io::IOUtil::readFile(_file, io::Compression::Deflate);
    } catch (const std::exception& e) {
        base::log::write(base::log::Level::Error, std::string("SceneData.load(): ") + e.what());
        throw;
    }
    try {
        SceneFileReader(*this).read(bytes);
    } catch (const std::exception& e) {
        const std::string what = e.what();
        base::log::write(base::log::Level::Error, "SceneData.load(): " + _file + " - " + what);
        // Errors that already name the file, and the unknown-locale error, go on with their type
        // and text unchanged. The rest are rethrown as base::Error with the path added, so their
        // original type is lost to the caller.
        if (what.find(_file) != std::string::npos || what.rfind("SceneData.load(): Locale not found", 0) == 0) {
            throw;
        }
        throw base::Error(what + " - in " + _file);
    }
}

// Look-ups.

std::optional<std::string> SceneData::getString(int index, bool canBeNull) const
{
    // Reads the strings of the current locale only, so the same index gives another text after
    // reloadLocale(). The result is a copy, and one taken earlier keeps the old text.
    const auto& strings = _strings;
    if (index >= 0 && static_cast<std::size_t>(index) < strings.size()) {
        return strings[static_cast<std::size_t>(index)];
    }
    if (canBeNull) {
        return std::nullopt;
    }
    throw base::RangeError("Scene.getByIndex(): String invalid index - " + std::to_string(index));
}

std::optional<std::string> SceneData::getTag(int index, bool canBeNull) const
{
    // There is one tag list for all locales; reloadLocale() leaves it alone.
    if (index >= 0 && static_cast<std::size_t>(index) < _tags.size()) {
        return _tags[static_cast<std::size_t>(index)];
    }
    if (canBeNull) {
        return std::nullopt;
    }
    throw base::RangeError("Scene.getByIndex(): Tag invalid index - " + std::to_string(index));
}

base::Ref<assets::TextureAtlas> SceneData::getAtlas(int index, bool canBeNull) const
{
    return byIndex(_atlases, index, canBeNull, "TextureAtlas");
}
base::Ref<assets::TextureAtlas> SceneData::getAtlasById(std::string_view id, bool canBeNull) const
{
    return byId(_atlasesIndexer, id, canBeNull, "TextureAtlas");
}
base::Ref<assets::TextureAtlas> SceneData::getAtlasByTag(std::string_view tag) const
{
    return firstByTag(_atlases, tag);
}
std::vector<base::Ref<assets::TextureAtlas>> SceneData::getAtlasesByTag(std::string_view tag) const
{
    return allByTag(_atlases, tag);
}

SceneData::AssetRef SceneData::getAnimation(int index, bool duplicate, bool canBeNull) const
{
    // Look-up first, copy second: a bad index throws before anything is duplicated, and an allowed
    // miss comes back empty. The by-id and by-tag forms, and those of the other asset kinds that
    // can be copied, follow the same two steps.
    return copyOf(byIndex(_animations, index, canBeNull, "Animation"), duplicate);
}
SceneData::AssetRef SceneData::getAnimationById(std::string_view id, bool duplicate, bool canBeNull) const
{
    return copyOf(byId(_animationsIndexer, id, canBeNull, "Animation"), duplicate);
}
SceneData::AssetRef SceneData::getAnimationByTag(std::string_view tag, bool duplicate) const
{
    return copyOf(firstByTag(_animations, tag), duplicate);
}
std::vector<SceneData::AssetRef> SceneData::getAnimationsByTag(std::string_view tag, bool duplicate) const
{
    return copiesOf(allByTag(_animations, tag), duplicate);
}

SceneData::AssetRef SceneData::getSequence(int index, bool duplicate, bool canBeNull) const
{
    return copyOf(byIndex(_sequences, index, canBeNull, "Sequence"), duplicate);
}
SceneData::AssetRef SceneData::getSequenceById(std::string_view id, bool duplicate, bool canBeNull) const
{
    return copyOf(byId(_sequencesIndexer, id, canBeNull, "Sequence"), duplicate);
}
SceneData::AssetRef SceneData::getSequenceByTag(std::string_view tag, bool duplicate) const
{
    return copyOf(firstByTag(_sequences, tag), duplicate);
}
std::vector<SceneData::AssetRef> SceneData::getSequencesByTag(std::string_view tag, bool duplicate) const
{
    return copiesOf(allByTag(_sequences, tag), duplicate);
}

base::Ref<assets::Font> SceneData::getFont(int index, bool canBeNull) const
{
    return byIndex(_fonts, index, canBeNull, "Font");
}
base::Ref<assets::Font> SceneData::getFontById(std::string_view id, bool canBeNull) const
{
    return byId(_fontsIndexer, id, canBeNull, "Font");
}
base::Ref<assets::Font> SceneData::getFontByTag(std::string_view tag) const
{
    return firstByTag(_fonts, tag);
}
std::vector<base::Ref<assets::Font>> SceneData::getFontsByTag(std::string_view tag) const
{
    return allByTag(_fonts, tag);
}

SceneData::AssetRef SceneData::getVideo(int index, bool duplicate, bool canBeNull) const
{
    // Without `duplicate` the caller shares the table's own object, which reloadLocale() updates
    // and release() disposes. A copy is outside the table and is reached by neither.
    return copyOf(byIndex(_videos, index, canBeNull, "Video"), duplicate);
}
SceneData::AssetRef SceneData::getVideoById(std::string_view id, bool duplicate, bool canBeNull) const
{
    return copyOf(byId(_videosIndexer, id, canBeNull, "Video"), duplicate);
}
SceneData::AssetRef SceneData::getVideoByTag(std::string_view tag, bool duplicate) const
{
    return copyOf(firstByTag(_videos, tag), duplicate);
}
std::vector<SceneData::AssetRef> SceneData::getVideosByTag(std::string_view tag, bool duplicate) const
{
    return copiesOf(allByTag(_videos, tag), duplicate);
}

// Checks that a video found by one of the look-ups is flagged as a texture, and returns the same
// reference. `_videoIsTexture` runs parallel to `_videos`, so both must be filled and cleared
// together.
SceneData::AssetRef SceneData::videoTexture(AssetRef video) const
{
    if (!video) {
        return video;
    }
    for (std::size_t i = 0; i < _videos.size(); ++i) {
        // The table's own object is recognised by identity. A duplicate is a different object and
        // can only be matched by its id, and then only against an entry flagged as a texture.
        if (_videos[i] == video || (_videos[i]->id() == video->id() && _videoIsTexture[i])) {
            if (_videoIsTexture[i]) {
                return video;
            }
            break;
        }
    }
    throw base::Error("Video is not exported as VideoTexture: " + video->id());
}

SceneData::AssetRef SceneData::getVideoTexture(int index, bool duplicate, bool canBeNull) const
{
    // Any copy is made before the check, so the check sees the duplicate, not the table entry. An
    // allowed miss passes through empty.
    return videoTexture(getVideo(index, duplicate, canBeNull));
}
SceneData::AssetRef SceneData::getVideoTextureById(std::string_view id, bool duplicate, bool canBeNull) const
{
    return videoTexture(getVideoById(id, duplicate, canBeNull));
}
SceneData::AssetRef SceneData::getVideoTextureByTag(std::string_view tag, bool duplicate) const
{
    return videoTexture(getVideoByTag(tag, duplicate));
}

SceneData::AssetRef SceneData::getAudio(int index, bool duplicate, bool canBeNull) const
{
    return copyOf(byIndex(_audios, index, canBeNull, "Audio"), duplicate);
}
SceneData::AssetRef SceneData::getAudioById(std::string_view id, bool duplicate, bool canBeNull) const
{
    return copyOf(byId(_audiosIndexer, id, canBeNull, "Audio"), duplicate);
}
SceneData::AssetRef SceneData::getAudioByTag(std::string_view tag, bool duplicate) const
{
    return copyOf(firstByTag(_audios, tag), duplicate);
}
std::vector<SceneData::AssetRef> SceneData::getAudiosByTag(std::string_view tag, bool duplicate) const
{
    return copiesOf(allByTag(_audios, tag), duplicate);
}

SceneData::AssetRef SceneData::getFile(int index, bool canBeNull) const
{
    return byIndex(_files, index, canBeNull, "File");
}
SceneData::AssetRef SceneData::getFileById(std::string_view id, bool canBeNull) const
{
    return byId(_filesIndexer, id, canBeNull, "File");
}
SceneData::AssetRef SceneData::getFileByTag(std::string_view tag) const
{
    return firstByTag(_files, tag);
}
std::vector<SceneData::AssetRef> SceneData::getFilesByTag(std::string_view tag) const
{
    return allByTag(_files, tag);
}

SceneData::NodeRef SceneData::getReference(int index, bool canBeNull) const
{
    // The table keeps the master tree and each call builds a new one, so callers can change or
    // dispose theirs without affecting later look-ups.
    return treeCopy(byIndex(_references, index, canBeNull, "Reference"));
}
SceneData::NodeRef SceneData::getReferenceById(std::string_view id, bool canBeNull) const
{
    return treeCopy(byId(_referencesIndexer, id, canBeNull, "Reference"));
}
SceneData::NodeRef SceneData::getReferenceByTag(std::string_view tag) const
{
    return treeCopy(firstByTag(_references, tag));
}
std::vector<SceneData::NodeRef> SceneData::getReferencesByTag(std::string_view tag) const
{
    auto out = allByTag(_references, tag);
    // No test for empty nodes is needed, since allByTag leaves them out.
    for (auto& node : out) {
        node = node->duplicate();
    }
    return out;
}

SceneData::NodeRef SceneData::getLayout(int index, bool canBeNull) const
{
    return treeCopy(byIndex(_layouts, index, canBeNull, "Layout"));
}
SceneData::NodeRef SceneData::getLayoutById(std::string_view id, bool canBeNull) const
{
    return treeCopy(byId(_layoutsIndexer, id, canBeNull, "Layout"));
}
SceneData::NodeRef SceneData::getLayoutByTag(std::string_view tag) const
{
    return treeCopy(firstByTag(_layouts, tag));
}
std::vector<SceneData::NodeRef> SceneData::getLayoutsByTag(std::string_view tag) const
{
    auto out = allByTag(_layouts, tag);
    for (auto& node : out) {
        node = node->duplicate();
    }
    return out;
}

// Resources.

void SceneData::loadResources(bool loadAtlas, bool loadFonts, bool loadVideos, bool loadAudios)
{
    _resources.loadAll(loadAtlas, loadFonts, loadVideos, loadAudios);
}

void SceneData::loadResourcesAsynchronously(const std::vector<AssetRef>* assets, bool ignore)
{
    _resources.loadAsynchronously(assets, ignore);
}

void SceneData::readAhead() const
{
    for (const auto& atlas : _atlases) {
        atlas->readAhead();
    }
}

void SceneData::unloadResources(Keep keep)
{
    // The loader takes a plain flag, true when playing sounds are to be kept.
    _resources.unloadAll(keep == Keep::PlayingSounds);
}

SceneDataListener* SceneData::listener() const
{
    return _resources.listener();
}

void SceneData::setListener(const ListenerRef<SceneDataListener>& listener)
{
    _resources.setListener(listener);
}

void SceneData::reloadLocale(const std::string& locale)
{
    _locale = locale;
    const auto found = std::find(_locales.begin(), _locales.end(), locale);
    if (found == _locales.end()) {
        throw base::Error("SceneData.load(): Locale not found - \"" + locale + "\"");
    }
    // The position in `_locales` also picks the string list, so the two must stay in the same
    // order. With locales "en" and "de", asking for "de" gives index 1 and the second list.
    _localeIndex = static_cast<std::size_t>(found - _locales.begin());
    // Copied, not moved, so that switching back to this locale later still finds its list.
    // References to single strings taken from `_strings` earlier must not be used past this point.
    _strings = _localeStrings[_localeIndex];
    for (const auto& audio : _audios) {
        audio->setLocale(locale);
    }
    for (const auto& video : _videos) {
        video->setLocale(locale);
    }
}

// End of life.

void SceneData::release()
{
    if (!_loaded) {
        return;
    }
    _loaded = false;
    _locales.clear();
    _localeStrings.clear();
    _strings.clear();
    _tags.clear();
    // Disposes through the table alone, as the index map refers to assets by id a second time,
    // then clears both so that neither keeps a disposed entry reachable.
    auto disposeAll = [](auto& table, auto& index) {
        for (const auto& entry : table) {
            if (entry) {
                entry->dispose();
            }
        }
        table.clear();
        index.clear();
    };
    disposeAll(_atlases, _atlasesIndexer);
    disposeAll(_animations, _animationsIndexer);
    disposeAll(_sequences, _sequencesIndexer);
    disposeAll(_fonts, _fontsIndexer);
    disposeAll(_videos, _videosIndexer);
    // Cleared with `_videos`, whose positions it mirrors.
    _videoIsTexture.clear();
    disposeAll(_audios, _audiosIndexer);
    _files.clear();  // Plain file records hold nothing to release.
    _filesIndexer.clear();
    disposeAll(_references, _referencesIndexer);
    disposeAll(_layouts, _layoutsIndexer);
    _resources.clear();
}

void SceneData::onDispose()
{
    release();
}

}  // namespace velbric::core
