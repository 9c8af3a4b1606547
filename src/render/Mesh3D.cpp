#include "render/Mesh3D.h"

#include <GLES2/gl2.h>

#include <glm/gtc/type_ptr.hpp>
#include <utility>

#include "render/Painter.h"
#include "render/detail/PainterImpl.h"
#include "render/detail/Program.h"

namespace render {
namespace {

const char* const kMeshVertex = R"(
attribute vec3 a_position;
attribute vec2 a_uv;
uniform mat4 u_matrix;
uniform vec4 u_region;
varying vec2 v_uv;
void main() {
    gl_Position = u_matrix * vec4(a_position, 1.0);
    v_uv = u_region.xy + a_uv * u_region.zw;
}
)";

const char* const kMeshFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
    gl_FragColor = vec4(texture2D(u_texture, v_uv).rgb, 1.0);
}
)";

}  // namespace

Mesh3D::Mesh3D(MeshData data) : _data(std::move(data)) {}

void Mesh3D::setMaterial(base::Ref<TextureMaterial> material)
{
    _material = std::move(material);
    Painter::markChanged();
}

void Mesh3D::render(Painter& painter, const glm::mat4& worldViewProjection)
{
    if (!_material || _data.indices.empty()) {
        return;
    }
    const detail::Program& program = painter.impl().program(kMeshVertex, kMeshFragment);
    program.use();
    _material->apply(program.name());
    glUniformMatrix4fv(program.uniform("u_matrix"), 1, GL_FALSE, glm::value_ptr(worldViewProjection));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    constexpr auto stride = static_cast<GLsizei>(MeshData::kFloatsPerVertex * sizeof(float));
    glEnableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, _data.vertices.data());
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, _data.vertices.data() + 3);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_data.indices.size()), GL_UNSIGNED_SHORT, _data.indices.data());
    ++painter.impl().drawCalls;
}

void Mesh3D::onDispose()
{
    _material = nullptr;
    Object3D::onDispose();
}

}  // namespace render
