// Models of the 3D view: OBJ text read whole into meshes, each index checked. Every mesh it
// gives must keep its indices within its own vertices.
#include <cstdlib>
#include <span>

#include "render/ModelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto meshes = render::ModelLoader::parse(std::span<const std::uint8_t>(data, size));
    if (meshes) {
        for (const render::MeshData& m : *meshes) {
            if (m.vertices.size() % render::MeshData::kFloatsPerVertex != 0 || m.indices.size() % 3 != 0 ||
                m.vertexCount() > render::MeshData::kMaxVertices) {
                std::abort();
            }
            for (std::uint16_t i : m.indices) {
                if (i >= m.vertexCount()) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
