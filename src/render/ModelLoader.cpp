/*
 * Turns OBJ text into meshes the GL can draw. OBJ faces index positions and texture points
 * separately, while a GL vertex has a single index, so each distinct pair becomes one vertex of
 * five floats. Parsing checks every index and returns all the meshes or none, and loading wraps
 * the result in child objects or reports the error.
 */
#include "render/ModelLoader.h"

#include <tiny_obj_loader.h>

#include <cstdio>
#include <unordered_map>
#include <utility>

namespace render {
namespace {

/// The pair of table entries that makes one vertex.
std::uint64_t keyOf(int position, int uv)
{
    // Position in the upper half, texture point in the lower: (2, 5) gives 0x0000000200000005. The
    // 32-bit casts matter for a texture point of -1, which would otherwise spread its sign over
    // the position's bits.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(position)) << 32) | static_cast<std::uint32_t>(uv);
}

}  // namespace

std::optional<std::vector<MeshData>> ModelLoader::parse(std::span<const std::uint8_t> bytes, std::string* error)
{
    const auto fail = [error](std::string why) -> std::optional<std::vector<MeshData>> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!reader.ParseFromString(text, std::string(), config)) {
        return fail(reader.Error().empty() ? "not a model" : reader.Error());
    }
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    // Counts of entries, not floats, in a signed type so that a negative index compares as
    // negative.
    const auto positions = static_cast<std::int64_t>(attrib.vertices.size() / 3);
    const auto uvs = static_cast<std::int64_t>(attrib.texcoords.size() / 2);
    std::vector<MeshData> meshes;
    std::unordered_map<std::uint64_t, std::uint16_t> known;
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        const std::vector<tinyobj::index_t>& indices = shape.mesh.indices;
        // A shape may have no faces, for example only lines, and gives no mesh.
        if (indices.empty()) {
            continue;
        }
        const std::string what = shape.name.empty() ? std::string("the model") : shape.name;
        if (indices.size() % 3 != 0) {
            return fail("a face of " + what + " is not a triangle");
        }
        MeshData mesh;
        // Each mesh numbers its vertices from 0, so pairs seen in the last shape must not be found
        // again.
        known.clear();
        for (const tinyobj::index_t& index : indices) {
            if (index.vertex_index < 0 || index.vertex_index >= positions) {
                return fail("a face of " + what + " names a position that does not exist");
            }
            // -1 marks a corner without a texture point and is allowed; a position has no such
            // exception.
            if (index.texcoord_index < -1 || index.texcoord_index >= uvs) {
                return fail("a face of " + what + " names a texture point that does not exist");
            }
            // The count before insertion is the index the new vertex will get. Two triangles
            // sharing an edge, with the same texture points there, have six corners but add only
            // four vertices.
            const auto [it, added] = known.try_emplace(keyOf(index.vertex_index, index.texcoord_index),
                                                       static_cast<std::uint16_t>(mesh.vertexCount()));
            if (added) {
                // Refuses the vertex after the 65,535th, so the highest index is 65,534 and the
                // cast above loses nothing.
                if (mesh.vertexCount() >= MeshData::kMaxVertices) {
                    return fail(what + " has too many vertices");
                }
                const auto p = static_cast<std::size_t>(index.vertex_index) * 3;
                mesh.vertices.insert(mesh.vertices.end(),
                                     {attrib.vertices[p], attrib.vertices[p + 1], attrib.vertices[p + 2]});
                if (index.texcoord_index >= 0) {
                    const auto t = static_cast<std::size_t>(index.texcoord_index) * 2;
                    // The file's v runs up from the picture's bottom; textures' rows run down.
                    mesh.vertices.insert(mesh.vertices.end(), {attrib.texcoords[t], 1.0f - attrib.texcoords[t + 1]});
                } else {
                    // Placeholder coordinates keep every vertex at five floats; leaving them out
                    // would shift all the vertices after it.
                    mesh.vertices.insert(mesh.vertices.end(), {0.0f, 0.0f});
                }
            }
            mesh.indices.push_back(it->second);
        }
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

std::vector<base::Ref<Mesh3D>> ModelLoader::load(std::span<const std::uint8_t> bytes, std::string_view name)
{
    std::string error;
    std::optional<std::vector<MeshData>> meshes = parse(bytes, &error);
    std::vector<base::Ref<Mesh3D>> added;
    if (!meshes) {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "ModelLoader: %.*s cannot be read: %s\n", static_cast<int>(name.size()), name.data(),
                     error.c_str());
        return added;
    }
    for (MeshData& data : *meshes) {
        auto mesh = base::make<Mesh3D>(std::move(data));
        // Added before the local reference is moved into the list. The mesh has no material yet
        // and draws nothing until the caller sets one.
        addChild(mesh);
        added.push_back(std::move(mesh));
    }
    return added;
}

}  // namespace render
