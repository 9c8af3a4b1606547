#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"

namespace velbric::io {
class DataInput;
}

namespace velbric::core {

class Node;
class NodeGroup;
class NodeReference;
class SceneData;

/// Reads the bytes of a scene file into the tables of its `SceneData`, in file order: locales,
/// strings, tags, atlases, animations, sequences, fonts, videos, audios, plain files, then the
/// reusable trees (resolved in two passes) and the layouts. Scene files come from downloads: it
/// checks every count against the data and every index against its table, caps nesting and the
/// nodes made (copies of references included), refuses references that contain themselves and
/// resolves no path outside the data folder. Its errors name the file.
///
/// Made by `SceneData::load` for one read. The scene data owns everything read; nodes read their
/// own fields through it, and find there every table read before them.
class SceneFileReader {
public:
    explicit SceneFileReader(SceneData& data);

    void read(io::DataInput& in);

private:
    using NodeRef = base::Ref<Node>;

    [[nodiscard]] std::string readFilePath(io::DataInput& in);
    [[nodiscard]] std::string resolvePath(std::string_view path);
    [[nodiscard]] std::string readTag(io::DataInput& in);
    NodeRef readNode(io::DataInput& in, bool resolve, int depth);
    NodeRef processReference(const NodeReference& placeholder, std::vector<int>& chain, int depth);
    void processReferences(NodeGroup& group, std::vector<int>& chain, int depth);
    void countNodes(std::int64_t count);

    SceneData& _data;
    std::int64_t _nodesMade = 0;
};

}  // namespace velbric::core
