#include "velbric/core/SceneData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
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

platform::Timers* gTimers = nullptr;

// The smallest node record: class, id (empty strings), tag, x, y, rotation, three reals, two flags.
constexpr std::size_t kMinNodeRecord = 2 + 2 + 2 + 12 + 12 + 2;

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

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

template <class T>
T firstByTag(const std::vector<T>& table, std::string_view tag)
{
    const std::string key = lower(tag);
    for (const auto& entry : table) {
        if (entry && !key.empty() && entry->tag() == key) {
            return entry;
        }
    }
    return T{};
}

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

SceneData::AssetRef copyOf(const SceneData::AssetRef& asset, bool duplicate)
{
    return duplicate && asset ? asset->duplicate() : asset;
}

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

std::int64_t treeSize(const Node& node)
{
    std::int64_t size = 1;
    if (const auto* group = dynamic_cast<const NodeGroup*>(&node)) {
        for (int i = 0; i < group->nodeCount(); ++i) {
            size += treeSize(group->getNodeAt(i));
        }
    }
    return size;
}

int treeDepth(const Node& node)
{
    int depth = 0;
    if (const auto* group = dynamic_cast<const NodeGroup*>(&node)) {
        for (int i = 0; i < group->nodeCount(); ++i) {
            depth = std::max(depth, treeDepth(group->getNodeAt(i)) + 1);
        }
    }
    return depth;
}

// The sum of two rotations brought into [0, 360).
float addRotation(float a, float b)
{
    float sum = a + b;
    if (sum >= 0 && sum < 360) {
        return sum;
    }
    sum = std::fmod(sum, 360.0F);
    if (sum < 0) {
        sum += 360;
    }
    return sum;
}

}  // namespace

SceneData::SceneData(const std::string& file, std::optional<std::string> locale, bool load, std::string_view className)
{
    namespace fs = std::filesystem;
    const std::string name(className);
    std::string folder = io::Folders::application();
    if (name.rfind("units", 0) == 0) {
        const auto firstDot = name.find('.');
        const auto secondDot = name.find_first_of(".:", firstDot + 1);
        if (firstDot != std::string::npos) {
            const std::string unit = name.substr(firstDot + 1, secondDot - firstDot - 1);
            _packageName = "units." + unit;
            folder = (fs::path(io::Folders::storage()) / unit).string();
        }
    }
    _file = (fs::path(folder) / file).lexically_normal().string();
    // Every path the file names must stay inside the data folder that holds it.
    _dataRoot = (fs::path(folder) / "data").lexically_normal().string();
    if (file.rfind("data/", 0) != 0) {
        _dataRoot = io::IOUtil::folderOf(_file);
    }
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
    if (load) {
        this->load();
    }
}

SceneData::~SceneData() = default;

void SceneData::registerLinkage(std::string_view qualifiedName, NodeClass::Factory factory)
{
    _linkages.insert_or_assign(std::string(qualifiedName), factory);
}

void SceneData::setTimers(platform::Timers* timers)
{
    gTimers = timers;
}

platform::Timers* SceneData::timers()
{
    return gTimers;
}

void SceneData::load()
{
    if (_loaded) {
        return;
    }
    _loaded = true;
    _nodesMade = 0;
    io::ByteArray bytes;
    try {
        bytes = io::IOUtil::readFile(_file, io::Compression::Deflate);
    } catch (const std::exception& e) {
        base::log::write(base::log::Level::Error, std::string("SceneData.load(): ") + e.what());
        throw;
    }
    try {
        read(bytes);
    } catch (const std::exception& e) {
        const std::string what = e.what();
        base::log::write(base::log::Level::Error, "SceneData.load(): " + _file + " - " + what);
        if (what.find(_file) != std::string::npos || what.rfind("SceneData.load(): Locale not found", 0) == 0) {
            throw;
        }
        throw base::Error(what + " - in " + _file);
    }
}

std::string SceneData::readTag(io::DataInput& in)
{
    const int index = in.readInt16();
    if (index >= 0 && static_cast<std::size_t>(index) < _tags.size()) {
        return _tags[static_cast<std::size_t>(index)];
    }
    return {};
}

std::string SceneData::resolvePath(std::string_view path)
{
    return io::IOUtil::resolveInside(io::IOUtil::folderOf(_file), path, _dataRoot, _file);
}

std::string SceneData::readFilePath(io::DataInput& in)
{
    std::string chosen;
    for (std::size_t i = 0; i < _locales.size(); ++i) {
        std::string path = in.readString();
        if (i == _localeIndex) {
            chosen = std::move(path);
        }
    }
    return resolvePath(chosen);
}

void SceneData::countNodes(std::int64_t count)
{
    _nodesMade += count;
    if (_nodesMade > kMaxNodes) {
        throw base::RangeError("SceneData.readNode()", "Too many nodes",
                               "more than " + std::to_string(kMaxNodes) + " - " + _file);
    }
}

void SceneData::read(io::DataInput& in)
{
    // 1. Locales.
    const int localeCount = in.readUint8();
    in.requireRecords(static_cast<std::size_t>(localeCount), 2, "locales");
    _locales.clear();
    for (int i = 0; i < localeCount; ++i) {
        _locales.push_back(in.readString());
    }
    const auto found = std::find(_locales.begin(), _locales.end(), _locale);
    if (found == _locales.end()) {
        throw base::Error("SceneData.load(): Locale not found - " + _locale);
    }
    _localeIndex = static_cast<std::size_t>(found - _locales.begin());
    const std::size_t L = _locales.size();

    // 2. Strings, one table per locale.
    _localeStrings.assign(L, {});
    for (std::size_t l = 0; l < L; ++l) {
        in.readUint32();
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, 2, "strings");
        _localeStrings[l].reserve(count);
        for (std::uint16_t i = 0; i < count; ++i) {
            _localeStrings[l].push_back(in.readString());
        }
    }

    _strings = _localeStrings[_localeIndex];

    // 3. Tags.
    {
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, 2, "tags");
        _tags.reserve(count);
        for (std::uint16_t i = 0; i < count; ++i) {
            _tags.push_back(in.readString());
        }
    }

    auto enter = [](auto& table, auto& index, auto entry, const std::string& id) {
        table.push_back(entry);
        index.insert_or_assign(id, entry);
    };

    // 4. Atlases: their descriptions are read now, their pages when they load.
    {
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, 4 + 2 * L, "atlases");
        for (std::uint16_t i = 0; i < count; ++i) {
            std::string id = in.readString();
            std::string tag = readTag(in);
            const std::string path = readFilePath(in);
            enter(_atlases, _atlasesIndexer, assets::TextureAtlas::fromFile(id, tag, path), id);
        }
    }

    // 5. Animations.
    std::vector<float> animationSpeeds;
    {
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, 16, "animations");
        for (std::uint16_t i = 0; i < count; ++i) {
            AnimationRecord record;
            record.id = in.readString();
            record.tag = readTag(in);
            const std::uint16_t atlas = in.readUint16();
            const std::uint16_t list = in.readUint16();
            record.atlas = base::at(_atlases, atlas, "SceneData.load(): animation atlas");
            record.frames = base::at(record.atlas->animations(), list, "SceneData.load(): animation frame list");
            record.pivotX = in.readInt16();
            record.pivotY = in.readInt16();
            record.speed = in.readFloat32();
            animationSpeeds.push_back(record.speed);
            enter(_animations, _animationsIndexer, SceneAssetMakers::makeAnimation(record), record.id);
        }
    }

    // 6. Sequences.
    {
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, 10, "sequences");
        for (std::uint16_t i = 0; i < count; ++i) {
            SequenceRecord record;
            record.id = in.readString();
            record.tag = readTag(in);
            const std::uint16_t states = in.readUint16();
            in.requireRecords(states, 4, "sequence states");
            for (std::uint16_t s = 0; s < states; ++s) {
                SequenceStateRecord state;
                state.name = in.readString();
                const std::uint16_t animations = in.readUint16();
                in.requireRecords(animations, 2, "state animations");
                for (std::uint16_t a = 0; a < animations; ++a) {
                    const std::uint16_t index = in.readUint16();
                    const auto& entry = base::at(_animations, index, "SceneData.load(): sequence animation");
                    state.animations.push_back(entry->duplicate());
                    state.speeds.push_back(animationSpeeds[index]);
                }
                record.states.push_back(std::move(state));
            }
            record.speed = in.readFloat32();
            enter(_sequences, _sequencesIndexer, SceneAssetMakers::makeSequence(record), record.id);
        }
    }

    // 7. Fonts: read now, glyph pages when they load.
    {
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, 4 + 2 * L, "fonts");
        for (std::uint16_t i = 0; i < count; ++i) {
            std::string id = in.readString();
            std::string tag = readTag(in);
            const std::string path = readFilePath(in);
            enter(_fonts, _fontsIndexer, base::make<assets::Font>(id, tag, path), id);
        }
    }

    // 8. Videos. A locale without sections repeats the list of the locale before it.
    {
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, 5 + 2 * L + 11 * L, "videos");
        for (std::uint16_t i = 0; i < count; ++i) {
            VideoRecord record;
            record.id = in.readString();
            record.tag = readTag(in);
            record.locale = _locale;
            std::vector<std::string> files;
            for (std::size_t l = 0; l < L; ++l) {
                files.push_back(in.readString());
            }
            record.texture = in.readBool();
            std::vector<VideoSectionRecord> current;
            for (std::size_t l = 0; l < L; ++l) {
                VideoLocaleRecord data;
                data.locale = _locales[l];
                data.file = files[l].empty() ? std::string() : resolvePath(files[l]);
                data.width = in.readUint16();
                data.height = in.readUint16();
                data.fps = in.readUint8();
                data.duration = in.readFloat32();
                if (in.readBool()) {
                    const int sections = in.readUint8();
                    in.requireRecords(static_cast<std::size_t>(sections), 10, "video sections");
                    current.clear();
                    for (int s = 0; s < sections; ++s) {
                        VideoSectionRecord section;
                        section.name = in.readString();
                        section.start = in.readFloat32();
                        section.end = in.readFloat32();
                        current.push_back(std::move(section));
                    }
                }
                if (!current.empty()) {
                    data.sections = current;
                }
                record.locales.push_back(std::move(data));
            }
            _videoIsTexture.push_back(record.texture);
            enter(_videos, _videosIndexer, SceneAssetMakers::makeVideo(record), record.id);
        }
    }

    // 9. Audios.
    {
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, 6 + 6 * L, "audios");
        for (std::uint16_t i = 0; i < count; ++i) {
            AudioRecord record;
            record.id = in.readString();
            record.tag = readTag(in);
            record.locale = _locale;
            for (std::size_t l = 0; l < L; ++l) {
                const std::string path = in.readString();
                record.locales.push_back({_locales[l], path.empty() ? std::string() : resolvePath(path), 0});
            }
            record.type = in.readUint8();
            if (record.type != 1 && record.type != 2 && record.type != 4) {
                throw base::ArgumentError("Audio()", "Invalid audio type",
                                          record.id + " - " + std::to_string(record.type));
            }
            record.streaming = in.readBool() && record.type == 2;
            for (std::size_t l = 0; l < L; ++l) {
                record.locales[l].duration = in.readFloat32();
            }
            enter(_audios, _audiosIndexer, SceneAssetMakers::makeAudio(record), record.id);
        }
    }

    // 10. Plain files.
    {
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, 4 + 2 * L, "files");
        for (std::uint16_t i = 0; i < count; ++i) {
            std::string id = in.readString();
            std::string tag = readTag(in);
            const std::string path = readFilePath(in);
            enter(_files, _filesIndexer, base::make<assets::Asset>(id, tag, path), id);
        }
    }

    // 11. References, read with resolution off, then resolved in two passes.
    {
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, kMinNodeRecord, "references");
        for (std::uint16_t i = 0; i < count; ++i) {
            NodeRef node = readNode(in, false, 0);
            enter(_references, _referencesIndexer, node, node->id());
        }
        std::vector<int> chain;
        for (std::size_t i = 0; i < _references.size(); ++i) {
            if (auto* placeholder = dynamic_cast<NodeReference*>(_references[i].get())) {
                chain.assign(1, static_cast<int>(i));
                NodeRef resolved = processReference(*placeholder, chain, 0);
                const std::string id = resolved->id();
                _references[i]->dispose();
                _references[i] = resolved;
                _referencesIndexer.insert_or_assign(id, resolved);
            }
        }
        for (std::size_t i = 0; i < _references.size(); ++i) {
            if (auto* group = dynamic_cast<NodeGroup*>(_references[i].get())) {
                chain.assign(1, static_cast<int>(i));
                processReferences(*group, chain, 0);
            }
        }
    }

    // 12. Layouts, with every placeholder resolved as it is read.
    {
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, kMinNodeRecord, "layouts");
        for (std::uint16_t i = 0; i < count; ++i) {
            NodeRef node = readNode(in, true, 0);
            enter(_layouts, _layoutsIndexer, node, node->id());
        }
    }
}

SceneData::NodeRef SceneData::readNode(io::DataInput& in, bool resolve, int depth)
{
    std::string name = in.readString();
    if (depth > kMaxDepth) {
        throw base::RangeError("SceneData.readNode()", "Nesting too deep",
                               "more than " + std::to_string(kMaxDepth) + " levels - " + _file);
    }
    NodeClass::Factory factory = nullptr;
    if (auto it = _linkages.find(name); it != _linkages.end()) {
        factory = it->second;
    } else {
        if (!_packageName.empty() && name.rfind("kidora", 0) == 0) {
            if (const auto at = name.find("kidora."); at != std::string::npos) {
                name = _packageName + "." + name.substr(0, at) + name.substr(at + 7);
            }
        }
    }
    if (factory == nullptr && !NodeClass::known(name)) {
        throw base::Error("SceneData.readNode(): class not registered - " + name);
    }
    try {
        countNodes(1);
        NodeRef node = factory != nullptr ? factory() : NodeClass::create(name);
        Node::BaseFields fields;
        fields.id = in.readString();
        fields.tag = readTag(in);
        fields.x = static_cast<float>(in.readInt32());
        fields.y = static_cast<float>(in.readInt32());
        fields.rotation = static_cast<float>(in.readInt32());
        fields.scaleX = in.readFloat32();
        fields.scaleY = in.readFloat32();
        fields.alpha = in.readFloat32();
        fields.visible = in.readBool();
        fields.touchable = in.readBool();
        node->_storeBaseFields(fields);
        if (auto* placeholder = dynamic_cast<NodeReference*>(node.get())) {
            placeholder->setReference(in.readInt16());
        } else {
            node->_read(*this, in);
        }
        if (auto* group = dynamic_cast<NodeGroup*>(node.get())) {
            const std::uint16_t count = in.readUint16();
            in.requireRecords(count, kMinNodeRecord, "children");
            for (std::uint16_t i = 0; i < count; ++i) {
                group->addNode(readNode(in, resolve, depth + 1));
            }
        } else if (resolve) {
            if (auto* placeholder = dynamic_cast<NodeReference*>(node.get())) {
                std::vector<int> chain;
                NodeRef resolved = processReference(*placeholder, chain, depth);
                node->dispose();
                return resolved;
            }
        }
        return node;
    } catch (const std::exception& e) {
        throw base::Error("SceneData.readNode(): error reading node - " + name + " - " + e.what());
    }
}

SceneData::NodeRef SceneData::processReference(const NodeReference& placeholder, std::vector<int>& chain, int depth)
{
    const int index = placeholder.reference();
    if (index < 0 || static_cast<std::size_t>(index) >= _references.size()) {
        throw base::RangeError("SceneData.processReference()", "Invalid reference index",
                               std::to_string(index) + " of " + std::to_string(_references.size()) + " - " + _file);
    }
    const NodeRef& entry = _references[static_cast<std::size_t>(index)];
    // The chain holds the entries being resolved or walked: meeting one again means a reference
    // contains itself, directly or through others.
    if (std::find(chain.begin(), chain.end(), index) != chain.end()) {
        throw base::Error("SceneData.processReference()", "Reference contains itself",
                          std::to_string(index) + " - " + _file);
    }
    if (depth + treeDepth(*entry) > kMaxDepth) {
        throw base::RangeError("SceneData.processReference()", "Nesting too deep",
                               "more than " + std::to_string(kMaxDepth) + " levels - " + _file);
    }
    countNodes(treeSize(*entry));
    NodeRef copy = entry->duplicate();
    copy->_setId(placeholder.id());
    if (!placeholder.tag().empty()) {
        copy->setTag(placeholder.tag());
    }
    copy->setPosition(copy->x() + placeholder.x(), copy->y() + placeholder.y());
    copy->setRotation(addRotation(copy->rotation(), placeholder.rotation()));
    copy->setScaleX(copy->scaleX() * placeholder.scaleX());
    copy->setScaleY(copy->scaleY() * placeholder.scaleY());
    copy->setAlpha(copy->alpha() * placeholder.alpha());
    // A placeholder that names a placeholder not yet resolved resolves on through it.
    if (auto* next = dynamic_cast<NodeReference*>(copy.get())) {
        chain.push_back(index);
        NodeRef resolved = processReference(*next, chain, depth);
        chain.pop_back();
        copy->dispose();
        return resolved;
    }
    return copy;
}

void SceneData::processReferences(NodeGroup& group, std::vector<int>& chain, int depth)
{
    if (depth > kMaxDepth) {
        throw base::RangeError("SceneData.processReference()", "Nesting too deep",
                               "more than " + std::to_string(kMaxDepth) + " levels - " + _file);
    }
    for (int i = group.nodeCount() - 1; i >= 0; --i) {
        Node* child = &group.getNodeAt(i);
        if (auto* placeholder = dynamic_cast<NodeReference*>(child)) {
            const int index = placeholder->reference();
            NodeRef hold = group.removeNodeAt(i, true);
            std::vector<int> inner = chain;
            NodeRef resolved = processReference(*placeholder, inner, depth + 1);
            group.addNodeAt(resolved, i);
            child = resolved.get();
            if (auto* inserted = dynamic_cast<NodeGroup*>(child)) {
                chain.push_back(index);
                processReferences(*inserted, chain, depth + 1);
                chain.pop_back();
            }
        } else if (auto* inner = dynamic_cast<NodeGroup*>(child)) {
            processReferences(*inner, chain, depth + 1);
        }
    }
}

// Look-ups.

std::optional<std::string> SceneData::getString(int index, bool canBeNull) const
{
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

SceneData::AssetRef SceneData::videoTexture(AssetRef video) const
{
    if (!video) {
        return video;
    }
    for (std::size_t i = 0; i < _videos.size(); ++i) {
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
    if (loadAtlas) {
        for (const auto& atlas : _atlases) {
            atlas->prefetch();  // The pages are read side by side while the first ones upload.
        }
        for (const auto& atlas : _atlases) {
            atlas->loadResources();
        }
    }
    if (loadFonts) {
        for (const auto& font : _fonts) {
            font->loadResources();
        }
    }
    if (loadVideos) {
        for (const auto& video : _videos) {
            video->loadResources();
        }
    }
    if (loadAudios) {
        // A sound that cannot be read is reported and plays as silence of its length, as a film
        // that cannot be read is ended: the scene can still be shown and played.
        for (const auto& audio : _audios) {
            audio->prefetch();
        }
        for (const auto& audio : _audios) {
            base::log::guarded("SceneData.loadResources(): " + audio->toString() + " - " + _file,
                               [&] { audio->loadResources(); });
        }
    }
}

void SceneData::readAhead() const
{
    for (const auto& atlas : _atlases) {
        atlas->readAhead();
    }
}

void SceneData::unloadResources()
{
    for (const auto& atlas : _atlases) {
        atlas->unloadResources();
    }
    for (const auto& font : _fonts) {
        font->unloadResources();
    }
    for (const auto& video : _videos) {
        video->unloadResources();
    }
    for (const auto& audio : _audios) {
        audio->unloadResources();
    }
}

void SceneData::setListener(const ListenerRef<SceneDataListener>& listener)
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

void SceneData::dispatch(int type)
{
    SceneDataListener* listener = _listener.get();
    if (listener == nullptr || !_event) {
        return;
    }
    _event->set(type, _progress);
    listener->onSceneEvent(*_event);
}

void SceneData::loadResourcesAsynchronously(const std::vector<AssetRef>* assets, bool ignore)
{
    if (!_listener) {
        throw base::Error("SceneData.loadResourcesAsynchronously()", "Listener not set", _file);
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
    for (const auto& font : _fonts) {
        if (selected(font.get())) {
            _elementsToLoad.push_back(font);
        }
    }
    for (const auto& audio : _audios) {
        if (!audio->streaming() && selected(audio.get())) {
            _audiosToLoad.push_back(audio);
        }
    }
    for (const auto& atlas : _atlases) {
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
        throw base::Error("SceneData.loadResourcesAsynchronously()", "No timers", _file);
    }
    gTimers->after(0.010, base::Task(this, [this] { tick(); }));
}

void SceneData::tick()
{
    if (!_elementsToLoad.empty()) {
        ++_elementsLoaded;
        _progress = static_cast<double>(_elementsLoaded) / static_cast<double>(_totalElementsToLoad);
        dispatch(SceneDataEvent::PROGRESS);
        AssetRef element = _elementsToLoad.front();
        _elementsToLoad.erase(_elementsToLoad.begin());
        // A failed asset is logged and the load goes on: the loading screen waits for FINISH.
        base::log::guarded("SceneData.loadResourcesAsynchronously(): " + element->toString() + " - " + _file,
                           [&] { element->loadResources(); });
        gTimers->after(0.010, base::Task(this, [this] { tick(); }));
        return;
    }
    auto audios = std::move(_audiosToLoad);
    _audiosToLoad.clear();
    for (const auto& audio : audios) {
        base::log::guarded("SceneData.loadResourcesAsynchronously(): " + audio->toString() + " - " + _file,
                           [&] { audio->loadResources(); });
    }
    dispatch(SceneDataEvent::FINISH);
}

void SceneData::reloadLocale(const std::string& locale)
{
    _locale = locale;
    const auto found = std::find(_locales.begin(), _locales.end(), locale);
    if (found == _locales.end()) {
        throw base::Error("SceneData.load(): Locale not found - \"" + locale + "\"");
    }
    _localeIndex = static_cast<std::size_t>(found - _locales.begin());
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
    _videoIsTexture.clear();
    disposeAll(_audios, _audiosIndexer);
    _files.clear();  // Plain file records hold nothing to release.
    _filesIndexer.clear();
    disposeAll(_references, _referencesIndexer);
    disposeAll(_layouts, _layoutsIndexer);
    _elementsToLoad.clear();
    _audiosToLoad.clear();
}

void SceneData::onDispose()
{
    release();
}

}  // namespace velbric::core
