#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "render/TextureMaterial.h"
#include "render/View3D.h"

namespace render {

/// The triangles of one mesh: five floats a vertex (x, y, z, then u, v with v from the picture's
/// top) and three 16-bit indices a triangle, so under 65,536 vertices.
struct MeshData {
    static constexpr std::size_t kFloatsPerVertex = 5;
    static constexpr std::size_t kMaxVertices = 65535;
    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;
    [[nodiscard]] std::size_t vertexCount() const noexcept { return vertices.size() / kFloatsPerVertex; }
};

/// A mesh of the 3D view, drawn with its material; without one it draws nothing. Owned by the
/// container it was added to.
class Mesh3D : public Object3D {
public:
    explicit Mesh3D(MeshData data);

    [[nodiscard]] const MeshData& data() const noexcept { return _data; }
    [[nodiscard]] TextureMaterial* material() const noexcept { return _material.get(); }
    void setMaterial(base::Ref<TextureMaterial> material);

    void render(Painter& painter, const glm::mat4& worldViewProjection) override;
    void collect(Painter& painter, const glm::mat4& worldViewProjection, std::vector<MeshDraw>& draws) override;
    [[nodiscard]] bool hasGeometry() const noexcept override { return !_data.indices.empty(); }
    /// Its material's picture; every vertex, projected.
    void survey(const glm::mat4& worldViewProjection, std::uint64_t& look, ClipBox* box) const override;

protected:
    void onDispose() override;

private:
    /// The mesh's vertices and indices in buffers of the painter's context, with the program's
    /// uniforms: made once under a painter, made again under another.
    struct Gl {
        std::uint64_t generation = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int matrix = -1;
        int texture = -1;
        int region = -1;
    };
    void release() noexcept;

    MeshData _data;
    base::Ref<TextureMaterial> _material;
    Gl _gl;
    std::vector<MeshDraw> _drawn;  // Of `render`, kept so that drawing allocates nothing.
};

}  // namespace render
