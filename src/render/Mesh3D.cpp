/*
 * Draws the textured triangles of the 3D view with GL ES 2. Collecting uploads the geometry once
 * per painter and appends a self-contained draw record; drawing a record then sets the GL state
 * and issues the call, and rendering does both in turn. The painter's generation, stored with the
 * buffer names, tells whether those names belong to the current context. Surveying touches no GL:
 * it only mixes the picture's stamp into a key and projects the vertices into a box.
 */
#include "render/Mesh3D.h"

#include <GLES2/gl2.h>

#include <glm/gtc/type_ptr.hpp>
#include <utility>

#include "render/Painter.h"
#include "render/detail/Damage.h"
#include "render/detail/Drawer.h"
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

// Alpha is fixed at 1, so the picture's own transparency has no effect; this agrees with blending
// being off in the draw.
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
    // Marks the view changed even when the same material is given again.
    View3D::markChanged();
}

// Sets its own program, texture, culling and vertex layout, but not depth testing, which stays as
// the caller left it. Blending is off afterwards. The buffers named in the record must still
// exist.
void MeshDraw::draw() const
{
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glUniform1i(textureUniform, 0);
    glUniform4f(regionUniform, region.x, region.y, region.width, region.height);
    glUniformMatrix4fv(matrixUniform, 1, GL_FALSE, glm::value_ptr(worldViewProjection));
    glDisable(GL_BLEND);
    if (bothSides) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // A vertex is 5 floats, 20 bytes: the position starts at byte 0 and the texture coordinates at
    // byte 12.
    constexpr auto stride = static_cast<GLsizei>(MeshData::kFloatsPerVertex * sizeof(float));
    glEnableVertexAttribArray(0);
    // Slot 1 carries the colour in the 2D painter's batches, which leave it enabled. These
    // vertices have no colour, so it must be off or the draw would still fetch from the earlier
    // buffer.
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
}

void Mesh3D::render(Painter& painter, const glm::mat4& worldViewProjection)
{
    std::vector<MeshDraw>& draws = _drawn;
    // Collecting only appends, so the last frame's record has to go first.
    draws.clear();
    collect(painter, worldViewProjection, draws);
    for (const MeshDraw& d : draws) {
        d.draw();
        painter.impl().countDrawCall();
    }
}

// Appends one record, or none without a material or indices. The painter's context must be current
// even though nothing is drawn, because the first call under a painter creates buffers.
void Mesh3D::collect(Painter& painter, const glm::mat4& worldViewProjection, std::vector<MeshDraw>& draws)
{
    if (!_material || _data.indices.empty()) {
        return;
    }
    const detail::Program& program = painter.impl().program(kMeshVertex, kMeshFragment);
    // Painters' generations count from 1 and a new mesh holds 0, so its first collection always
    // uploads.
    if (_gl.generation != Painter::currentGeneration()) {
        // The geometry never changes: it goes to the GL once, not with every frame's draw.
        release();
        _gl.generation = Painter::currentGeneration();
        glGenBuffers(1, &_gl.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, _gl.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_data.vertices.size() * sizeof(float)),
                     _data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &_gl.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _gl.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_data.indices.size() * sizeof(std::uint16_t)),
                     _data.indices.data(), GL_STATIC_DRAW);
        _gl.matrix = program.uniform("u_matrix");
        _gl.texture = program.uniform("u_texture");
        _gl.region = program.uniform("u_region");
    }
    // Texture name, region and sides are read anew each time, so a changed material shows without
    // a new upload.
    draws.push_back({.program = program.name(),
                     .matrixUniform = _gl.matrix,
                     .textureUniform = _gl.texture,
                     .regionUniform = _gl.region,
                     .vertexBuffer = _gl.vertexBuffer,
                     .indexBuffer = _gl.indexBuffer,
                     .indexCount = static_cast<int>(_data.indices.size()),
                     .texture = _material->texture().base().glName(),
                     .region = _material->texture().uvRegion(),
                     .bothSides = _material->bothSides(),
                     .worldViewProjection = worldViewProjection});
}

void Mesh3D::survey(const glm::mat4& worldViewProjection, std::uint64_t& look, ClipBox* box) const
{
    if (!_material || _data.indices.empty()) {
        return;
    }
    // The vertices stay out of the key because they are fixed at construction; only the picture
    // can change under the same material.
    look = detail::mixKey(look, _material->texture().base().contentStamp());
    if (box == nullptr) {
        return;
    }
    // The meshes are small (a sphere of about 500 vertices): every vertex gives the tightest box.
    const std::vector<float>& v = _data.vertices;
    // Steps over whole vertices of five floats and reads the first three. The points go to the box
    // as clip coordinates, not yet divided by w.
    for (std::size_t i = 0; i + 2 < v.size(); i += MeshData::kFloatsPerVertex) {
        box->include(worldViewProjection * glm::vec4(v[i], v[i + 1], v[i + 2], 1.0f));
    }
}

// Harmless when nothing was uploaded, and may be called repeatedly: the generation is then 0 and
// no name is deleted.
void Mesh3D::release() noexcept
{
    // Under another painter the names were its context's, gone with it.
    if (_gl.generation != 0 && _gl.generation == Painter::currentGeneration()) {
        detail::finishDrawer();  // Not while the drawer may draw from them.
        glDeleteBuffers(1, &_gl.vertexBuffer);
        glDeleteBuffers(1, &_gl.indexBuffer);
    }
    // Resetting in every case makes the next collection upload again, whether the old names were
    // deleted or belonged to another painter.
    _gl = {};
}

void Mesh3D::onDispose()
{
    release();
    _material = nullptr;
    Object3D::onDispose();
}

}  // namespace render
