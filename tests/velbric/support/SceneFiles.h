#pragma once

#include <string>
#include <vector>

#include "velbric/support/ByteWriter.h"

namespace test_files {

/// The base fields of a node record, as the scene file format lays them out.
struct NodeFields {
    std::string cls = "velbric.core::NodeGroup";
    std::string id = "n";
    int tag = -1;
    int x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, alpha = 1;
    bool visible = true, touchable = true;
};

inline ByteWriter& nodeRecord(ByteWriter& w, const NodeFields& f)
{
    return w.str(f.cls)
        .str(f.id)
        .i16(f.tag)
        .i32(f.x)
        .i32(f.y)
        .i32(f.rotation)
        .f32(f.scaleX)
        .f32(f.scaleY)
        .f32(f.alpha)
        .boolean(f.visible)
        .boolean(f.touchable);
}

/// A group record with no children.
inline ByteWriter& emptyGroup(ByteWriter& w, const std::string& id, int tag = -1)
{
    return nodeRecord(w, {.id = id, .tag = tag}).u16(0);
}

/// A reference placeholder record naming reference `index`.
inline ByteWriter& placeholder(ByteWriter& w, NodeFields f, int index)
{
    f.cls = "velbric.core::NodeReference";
    return nodeRecord(w, f).i16(index);
}

/// The head of a scene file: locales, a string table per locale, tags.
inline ByteWriter sceneHead(const std::vector<std::string>& locales,
                            const std::vector<std::vector<std::string>>& strings, const std::vector<std::string>& tags)
{
    ByteWriter w;
    w.u8(static_cast<unsigned>(locales.size()));
    for (const auto& l : locales) {
        w.str(l);
    }
    for (const auto& table : strings) {
        w.u32(0xCAFE).u16(static_cast<unsigned>(table.size()));
        for (const auto& s : table) {
            w.str(s);
        }
    }
    w.u16(static_cast<unsigned>(tags.size()));
    for (const auto& t : tags) {
        w.str(t);
    }
    return w;
}

/// Empty tables from atlases up to files (eight uint16 counts of 0) for files that test nodes.
inline ByteWriter& noAssets(ByteWriter& w)
{
    for (int i = 0; i < 7; ++i) {
        w.u16(0);
    }
    return w;
}

/// A scene file as it is stored: one raw DEFLATE stream.
inline std::vector<std::uint8_t> sceneFile(const ByteWriter& w)
{
    return deflateRaw(w.data());
}

}  // namespace test_files
