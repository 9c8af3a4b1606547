/*
 * Decodes a scene file in one forward pass, filling the tables of the scene data section by
 * section. The order matters: animations name atlases by index, sequences name animations, and
 * nodes name reusable trees. Nodes are read recursively, and a placeholder is swapped for a
 * transformed copy of the tree it names. The reusable trees are read whole and expanded
 * afterwards, while placeholders in layouts are expanded as they are met. One running count covers
 * the nodes read and the copies made.
 */
#include "velbric/core/SceneFileReader.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/Error.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/NodeReference.h"
#include "velbric/core/SceneData.h"
#include "velbric/core/SceneRecords.h"
#include "velbric/io/IOUtil.h"

namespace velbric::core {

namespace {

// The smallest node record: class, id (empty strings), tag, x, y, rotation, three reals, two flags.
constexpr std::size_t kMinNodeRecord = 2 + 2 + 2 + 12 + 12 + 2;

// Counts the node and its descendants: a group holding two leaves gives 3. An unresolved
// placeholder counts as one; its target is counted when it is copied in.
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

// Counts the levels below the node: a leaf or an empty group gives 0, a group holding a leaf gives
// 1.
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
    // fmod keeps the sign of the sum, so a negative remainder still needs a full turn: 350 + 20
    // gives 10, while 10 + -30 gives -20 and then 340.
    sum = std::fmod(sum, 360.0F);
    if (sum < 0) {
        sum += 360;
    }
    return sum;
}

}  // namespace

SceneFileReader::SceneFileReader(SceneData& data) : _data(data) {}

std::string SceneFileReader::readTag(io::DataInput& in)
{
    // The index is signed. A negative one, or one past the table, yields an empty tag instead of
    // an error.
    const int index = in.readInt16();
    if (index >= 0 && static_cast<std::size_t>(index) < _data._tags.size()) {
        return _data._tags[static_cast<std::size_t>(index)];
    }
    return {};
}

std::string SceneFileReader::resolvePath(std::string_view path)
{
    return io::IOUtil::resolveInside(io::IOUtil::folderOf(_data._file), path, _data._dataRoot, _data._file);
}

// The file stores one path per locale, and the unused ones must still be read to leave the input
// at the next field. With three locales and _localeIndex 1, the second string is kept.
std::string SceneFileReader::readFilePath(io::DataInput& in)
{
    std::string chosen;
    for (std::size_t i = 0; i < _data._locales.size(); ++i) {
        std::string path = in.readString();
        if (i == _data._localeIndex) {
            chosen = std::move(path);
        }
    }
    return resolvePath(chosen);
}

// The total is not reset between sections, so references and layouts share one allowance. A total
// equal to kMaxNodes passes; one more throws.
void SceneFileReader::countNodes(std::int64_t count)
{
    _nodesMade += count;
    if (_nodesMade > SceneData::kMaxNodes) {
        throw base::RangeError("SceneData.readNode()", "Too many nodes",
                               "more than " + std::to_string(SceneData::kMaxNodes) + " - " + _data._file);
    }
}

void SceneFileReader::read(io::DataInput& in)
{
    // 1. Locales.
    const int localeCount = in.readUint8();
    // The count is checked against the data at the smallest size of a record before it drives a
    // loop. An empty string takes two bytes, so 200 locales need at least 400.
    in.requireRecords(static_cast<std::size_t>(localeCount), 2, "locales");
    _data._locales.clear();
    for (int i = 0; i < localeCount; ++i) {
        _data._locales.push_back(in.readString());
    }
    const auto found = std::find(_data._locales.begin(), _data._locales.end(), _data._locale);
    // Later per-locale fields are chosen by the position found here. An empty list fails too, so L
    // is at least 1 from here on.
    if (found == _data._locales.end()) {
        throw base::Error("SceneData.load(): Locale not found - " + _data._locale);
    }
    _data._localeIndex = static_cast<std::size_t>(found - _data._locales.begin());
    const std::size_t L = _data._locales.size();

    // 2. Strings, one table per locale.
    _data._localeStrings.assign(L, {});
    for (std::size_t l = 0; l < L; ++l) {
        // The value is not used, but its four bytes must be consumed to reach the string count.
        in.readUint32();
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, 2, "strings");
        _data._localeStrings[l].reserve(count);
        for (std::uint16_t i = 0; i < count; ++i) {
            _data._localeStrings[l].push_back(in.readString());
        }
    }

    _data._strings = _data._localeStrings[_data._localeIndex];

    // 3. Tags.
    {
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, 2, "tags");
        _data._tags.reserve(count);
        for (std::uint16_t i = 0; i < count; ++i) {
            _data._tags.push_back(in.readString());
        }
    }

    // Puts an entry in both the positional table and the id index. When two entries share an id,
    // both keep their position, so links by index still hold, while a lookup by id finds the later
    // one.
    auto enter = [](auto& table, auto& index, auto entry, const std::string& id) {
        table.push_back(entry);
        index.insert_or_assign(id, entry);
    };

    // 4. Atlases: their descriptions are read now, their pages when they load.
    {
        const std::uint16_t count = in.readUint16();
        // The minimum is an empty id, a tag index and one empty path per locale: with three
        // locales, 4 + 2 * 3 = 10 bytes.
        in.requireRecords(count, 4 + 2 * L, "atlases");
        for (std::uint16_t i = 0; i < count; ++i) {
            std::string id = in.readString();
            std::string tag = readTag(in);
            const std::string path = readFilePath(in);
            enter(_data._atlases, _data._atlasesIndexer, assets::TextureAtlas::fromFile(id, tag, path), id);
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
            record.atlas = base::at(_data._atlases, atlas, "SceneData.load(): animation atlas");
            // The list index counts within the chosen atlas: atlas 2 with list 5 means the sixth
            // list of the third atlas.
            record.frames = base::at(record.atlas->animations(), list, "SceneData.load(): animation frame list");
            record.pivotX = in.readInt16();
            record.pivotY = in.readInt16();
            record.speed = in.readFloat32();
            // makeAnimation hands back a plain Asset, so the speed is kept at the entry's position
            // for the sequence states to pick up by animation index.
            animationSpeeds.push_back(record.speed);
            enter(_data._animations, _data._animationsIndexer, SceneAssetMakers::makeAnimation(record), record.id);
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
                    const auto& entry = base::at(_data._animations, index, "SceneData.load(): sequence animation");
                    // Each use gets its own copy, so an animation named by two states is not
                    // shared between them or with the table.
                    state.animations.push_back(entry->duplicate());
                    state.speeds.push_back(animationSpeeds[index]);
                }
                record.states.push_back(std::move(state));
            }
            record.speed = in.readFloat32();
            enter(_data._sequences, _data._sequencesIndexer, SceneAssetMakers::makeSequence(record), record.id);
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
            enter(_data._fonts, _data._fontsIndexer, base::make<assets::Font>(id, tag, path), id);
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
            record.locale = _data._locale;
            std::vector<std::string> files;
            for (std::size_t l = 0; l < L; ++l) {
                files.push_back(in.readString());
            }
            record.texture = in.readBool();
            std::vector<VideoSectionRecord> current;
            for (std::size_t l = 0; l < L; ++l) {
                VideoLocaleRecord data;
                data.locale = _data._locales[l];
                data.file = files[l].empty() ? std::string() : resolvePath(files[l]);
                data.width = in.readUint16();
                data.height = in.readUint16();
                data.fps = in.readUint8();
                data.duration = in.readFloat32();
                if (in.readBool()) {
                    const int sections = in.readUint8();
                    in.requireRecords(static_cast<std::size_t>(sections), 10, "video sections");
                    // A stored list replaces the carried one even when it is empty. If locale A
                    // stores two sections, B has no list and C stores a list of zero, B repeats
                    // A's two and C ends with none.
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
            _data._videoIsTexture.push_back(record.texture);
            enter(_data._videos, _data._videosIndexer, SceneAssetMakers::makeVideo(record), record.id);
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
            record.locale = _data._locale;
            for (std::size_t l = 0; l < L; ++l) {
                const std::string path = in.readString();
                // The duration starts at 0 because the file gives durations after the type and the
                // streaming flag; the loop below fills them in.
                record.locales.push_back({_data._locales[l], path.empty() ? std::string() : resolvePath(path), 0});
            }
            record.type = in.readUint8();
            if (record.type != 1 && record.type != 2 && record.type != 4) {
                throw base::ArgumentError("Audio()", "Invalid audio type",
                                          record.id + " - " + std::to_string(record.type));
            }
            // readBool must stay left of the &&: its byte has to be consumed for the other types
            // too, or the durations would be read one byte off.
            record.streaming = in.readBool() && record.type == 2;
            for (std::size_t l = 0; l < L; ++l) {
                record.locales[l].duration = in.readFloat32();
            }
            enter(_data._audios, _data._audiosIndexer, SceneAssetMakers::makeAudio(record), record.id);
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
            enter(_data._files, _data._filesIndexer, base::make<assets::Asset>(id, tag, path), id);
        }
    }

    // 11. References, read with resolution off, then resolved in two passes.
    {
        const std::uint16_t count = in.readUint16();
        in.requireRecords(count, kMinNodeRecord, "references");
        for (std::uint16_t i = 0; i < count; ++i) {
            // A reference may name an entry further down the table, which is not there yet, so
            // placeholders stay in place while the table fills.
            NodeRef node = readNode(in, false, 0);
            enter(_data._references, _data._referencesIndexer, node, node->id());
        }
        std::vector<int> chain;
        // First pass: entries that are themselves placeholders become copies of their targets. If
        // 0 names 1 and 1 names group 2, entry 0 becomes a copy of that group with both
        // placeholders applied. Starting the chain with i catches an entry that leads back to
        // itself.
        for (std::size_t i = 0; i < _data._references.size(); ++i) {
            if (auto* placeholder = dynamic_cast<NodeReference*>(_data._references[i].get())) {
                chain.assign(1, static_cast<int>(i));
                NodeRef resolved = processReference(*placeholder, chain, 0);
                const std::string id = resolved->id();
                _data._references[i]->dispose();
                _data._references[i] = resolved;
                _data._referencesIndexer.insert_or_assign(id, resolved);
            }
        }
        // Second pass: placeholders nested in groups are expanded. No entry is itself a
        // placeholder any more, and afterwards the groups hold none either, so layouts can copy
        // entries without another walk.
        for (std::size_t i = 0; i < _data._references.size(); ++i) {
            if (auto* group = dynamic_cast<NodeGroup*>(_data._references[i].get())) {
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
            enter(_data._layouts, _data._layoutsIndexer, node, node->id());
        }
    }
}

// Reads one node with its children. With resolve on, a placeholder comes back as a copy of its
// target, so the parent adds the finished node; with it off, the placeholder itself comes back.
SceneFileReader::NodeRef SceneFileReader::readNode(io::DataInput& in, bool resolve, int depth)
{
    std::string name = in.readString();
    if (depth > SceneData::kMaxDepth) {
        throw base::RangeError("SceneData.readNode()", "Nesting too deep",
                               "more than " + std::to_string(SceneData::kMaxDepth) + " levels - " + _data._file);
    }
    NodeClass::Factory factory = nullptr;
    // A factory registered with the scene data wins over the class registry, and is looked up by
    // the name as stored, before the rewriting below.
    if (auto it = _data._linkages.find(name); it != _data._linkages.end()) {
        factory = it->second;
    } else {
        if (!_data._packageName.empty() && name.rfind("kidora", 0) == 0) {
            if (const auto at = name.find("kidora."); at != std::string::npos) {
                // The 7 is the length of "kidora.". With package app.main, kidora.ui.Panel becomes
                // app.main.ui.Panel.
                name = _data._packageName + "." + name.substr(0, at) + name.substr(at + 7);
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
        // A placeholder's own data is just a signed table index, taken here instead of through
        // _read; processReference checks its range.
        if (auto* placeholder = dynamic_cast<NodeReference*>(node.get())) {
            placeholder->setReference(in.readInt16());
        } else {
            node->_read(_data, in);
        }
        // Children follow the class's own fields, so a _read that consumes too few or too many
        // bytes shifts the child count and what comes after it.
        if (auto* group = dynamic_cast<NodeGroup*>(node.get())) {
            const std::uint16_t count = in.readUint16();
            in.requireRecords(count, kMinNodeRecord, "children");
            for (std::uint16_t i = 0; i < count; ++i) {
                group->addNode(readNode(in, resolve, depth + 1));
            }
        } else if (resolve) {
            if (auto* placeholder = dynamic_cast<NodeReference*>(node.get())) {
                // The chain can start empty: the reference table is fully resolved before layouts
                // are read, so its entries lead on to no other placeholder.
                std::vector<int> chain;
                NodeRef resolved = processReference(*placeholder, chain, depth);
                node->dispose();
                return resolved;
            }
        }
        return node;
    } catch (const std::exception& e) {
        // Each enclosing group wraps the error again, so the message names the classes from the
        // outermost node down to the one that failed.
        throw base::Error("SceneData.readNode(): error reading node - " + name + " - " + e.what());
    }
}

// Returns a copy of the named table entry with the placeholder's transform laid over it.
// Placeholders nested inside the copy are not expanded here; processReferences does that.
SceneFileReader::NodeRef SceneFileReader::processReference(const NodeReference& placeholder, std::vector<int>& chain,
                                                           int depth)
{
    const int index = placeholder.reference();
    if (index < 0 || static_cast<std::size_t>(index) >= _data._references.size()) {
        throw base::RangeError(
            "SceneData.processReference()", "Invalid reference index",
            std::to_string(index) + " of " + std::to_string(_data._references.size()) + " - " + _data._file);
    }
    const NodeRef& entry = _data._references[static_cast<std::size_t>(index)];
    // The chain holds the entries being resolved or walked: meeting one again means a reference
    // contains itself, directly or through others.
    if (std::find(chain.begin(), chain.end(), index) != chain.end()) {
        throw base::Error("SceneData.processReference()", "Reference contains itself",
                          std::to_string(index) + " - " + _data._file);
    }
    // A tree of depth 3 placed at depth 4 reaches level 7, and that deepest level is what must
    // stay within the limit.
    if (depth + treeDepth(*entry) > SceneData::kMaxDepth) {
        throw base::RangeError("SceneData.processReference()", "Nesting too deep",
                               "more than " + std::to_string(SceneData::kMaxDepth) + " levels - " + _data._file);
    }
    // Counted before copying, because nested references multiply: a group of ten leaves is 11
    // nodes, so ten placeholders naming it add 110.
    countNodes(treeSize(*entry));
    NodeRef copy = entry->duplicate();
    copy->_setId(placeholder.id());
    if (!placeholder.tag().empty()) {
        copy->setTag(placeholder.tag());
    }
    // Offsets and rotations add, scales and alpha multiply: an entry at x 5 with scale 2, placed
    // at x 30 with scale 0.5, ends at x 35 with scale 1.
    copy->setPosition(copy->x() + placeholder.x(), copy->y() + placeholder.y());
    copy->setRotation(addRotation(copy->rotation(), placeholder.rotation()));
    copy->setScaleX(copy->scaleX() * placeholder.scaleX());
    copy->setScaleY(copy->scaleY() * placeholder.scaleY());
    copy->setAlpha(copy->alpha() * placeholder.alpha());
    // A placeholder that names a placeholder not yet resolved resolves on through it.
    if (auto* next = dynamic_cast<NodeReference*>(copy.get())) {
        chain.push_back(index);
        // The copy already holds the combined transform, and the next step builds on it: x 10 over
        // x 20 gives 30, and a target at x 5 ends at 35.
        NodeRef resolved = processReference(*next, chain, depth);
        chain.pop_back();
        copy->dispose();
        return resolved;
    }
    return copy;
}

// Swaps the placeholders under group for copies, then walks those copies for placeholders of their
// own. The depth is that of group itself, so its children stand at depth + 1.
void SceneFileReader::processReferences(NodeGroup& group, std::vector<int>& chain, int depth)
{
    if (depth > SceneData::kMaxDepth) {
        throw base::RangeError("SceneData.processReference()", "Nesting too deep",
                               "more than " + std::to_string(SceneData::kMaxDepth) + " levels - " + _data._file);
    }
    for (int i = group.nodeCount() - 1; i >= 0; --i) {
        Node* child = &group.getNodeAt(i);
        if (auto* placeholder = dynamic_cast<NodeReference*>(child)) {
            const int index = placeholder->reference();
            // The group gives up the placeholder here, so hold keeps it alive while
            // processReference reads its fields. The copy goes back in at i, which keeps the order
            // of the children.
            NodeRef hold = group.removeNodeAt(i, true);
            std::vector<int> inner = chain;
            NodeRef resolved = processReference(*placeholder, inner, depth + 1);
            group.addNodeAt(resolved, i);
            child = resolved.get();
            if (auto* inserted = dynamic_cast<NodeGroup*>(child)) {
                // The index stays on the chain during the walk of the copy: if 0 holds a
                // placeholder for 1 and 1 holds one for 0, meeting 0 again throws instead of
                // expanding without end. The pop lets a sibling name the same entry.
                chain.push_back(index);
                processReferences(*inserted, chain, depth + 1);
                chain.pop_back();
            }
        } else if (auto* inner = dynamic_cast<NodeGroup*>(child)) {
            processReferences(*inner, chain, depth + 1);
        }
    }
}

}  // namespace velbric::core
