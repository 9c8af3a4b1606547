/*
 * Keeps triangles as vertices plus 16-bit indices and hands them to the painter, which transforms
 * and batches them when a mesh renders. Quad fixes the layout at four corners, Image sizes those
 * corners from its texture, and MeshBatch copies other meshes in, already transformed. The
 * texture, smoothing, colour and size setters of Mesh and Quad ask for a redraw only when a value
 * differs, while replacing geometry or vertex colours always asks for one.
 */
#include "render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "render/Bitmap.h"
#include "render/Painter.h"

namespace render {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint16_t> indices, base::Ref<Texture> texture)
    : _vertices(std::move(vertices)), _indices(std::move(indices)), _texture(std::move(texture))
{
}

void Mesh::setTexture(base::Ref<Texture> texture)
{
    if (_texture != texture) {
        _texture = std::move(texture);
        setRequiresRedraw();
    }
}

void Mesh::setTextureSmoothing(TextureSmoothing smoothing)
{
    if (_smoothing != smoothing) {
        _smoothing = smoothing;
        setRequiresRedraw();
    }
}

void Mesh::setVertexColor(Color color)
{
    const auto r = static_cast<std::uint8_t>((color >> 16) & 0xFF);
    const auto g = static_cast<std::uint8_t>((color >> 8) & 0xFF);
    const auto b = static_cast<std::uint8_t>(color & 0xFF);
    for (Vertex& v : _vertices) {
        v.r = r;
        v.g = g;
        v.b = b;
    }
    setRequiresRedraw();
}

// Each index must stay below the number of vertices; the two lists are taken as given, without a
// comparison.
void Mesh::setGeometry(std::vector<Vertex> vertices, std::vector<std::uint16_t> indices)
{
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    setRequiresRedraw();
}

Rect Mesh::getBounds(const DisplayObject* targetSpace) const
{
    // Without vertices there is no point to start a box from, so the base class answers.
    if (_vertices.empty()) {
        return DisplayObject::getBounds(targetSpace);
    }
    const Matrix m = getTransformationMatrix(targetSpace);
    float l = 0, t = 0, r = 0, b = 0;
    bool first = true;
    // Every vertex is transformed, not the corners of a local box, so a turned mesh still gets a
    // tight box. A 10 by 20 quad moved by (5, 5) gives l 5, r 15, t 5, b 25 and so {5, 5, 10, 20}.
    for (const Vertex& v : _vertices) {
        const Point p = m.transformPoint({v.x, v.y});
        // The first point seeds the box. Starting from the zeros would pull the target's origin
        // into it.
        if (first) {
            l = r = p.x;
            t = b = p.y;
            first = false;
        } else {
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, p.y);
            b = std::max(b, p.y);
        }
    }
    return {l, t, r - l, b - t};
}

DisplayObject* Mesh::hitTest(Point local)
{
    if (!visible() || !touchable() || !hitTestMask(local)) {
        return nullptr;
    }
    // Tests the bounding box in the mesh's own space, not the triangles, so a gap between
    // triangles is hit too. The right and bottom edges are outside: a quad 10 wide is hit at x 0
    // but not at x 10.
    return getBounds(this).contains(local) ? this : nullptr;
}

void Mesh::render(Painter& painter)
{
    if (!_indices.empty()) {
        painter.batchMesh(*this);
    }
}

void Mesh::onDispose()
{
    _texture = nullptr;
    DisplayObject::onDispose();
}

Quad::Quad(float width, float height, Color color) : _color(color & 0xFFFFFF)
{
    // Corners run top left, top right, bottom left, bottom right; the two triangles share the
    // diagonal from corner 1 to corner 2.
    mutableIndices() = {0, 1, 2, 1, 3, 2};
    // The four vertices must exist before readjustSize, which writes to them by index.
    mutableVertices().resize(4);
    readjustSize(width, height);
    // Called directly because setColor would find _color already equal and leave the vertices
    // white.
    setVertexColor(_color);
}

void Quad::setColor(Color color)
{
    // Dropping the top byte first makes 0xFF112233 and 0x112233 count as the same colour.
    color &= 0xFFFFFF;
    if (_color != color) {
        _color = color;
        setVertexColor(color);
    }
}

void Quad::readjustSize(float width, float height)
{
    _quadWidth = width;
    _quadHeight = height;
    // A size given again changes nothing shown: a node that sets its quad's size as it renders
    // must not mark it changed, which would make a glow prepared for it ahead of no use.
    bool changed = false;
    // The parameter w is the texture coordinate v, since v already names the vertex.
    const auto place = [&changed](Vertex& v, float x, float y, float u, float w) {
        if (v.x != x || v.y != y || v.u != u || v.v != w) {
            v.x = x, v.y = y, v.u = u, v.v = w;
            changed = true;
        }
    };
    auto& v = mutableVertices();
    place(v[0], 0, 0, 0, 0);
    place(v[1], width, 0, 1, 0);
    place(v[2], 0, height, 0, 1);
    place(v[3], width, height, 1, 1);
    if (changed) {
        setRequiresRedraw();
    }
}

Image::Image(base::Ref<Texture> texture) : Quad(0, 0, 0xFFFFFF)
{
    setTexture(std::move(texture));
}

base::Ref<Image> Image::fromBitmap(const Bitmap& bitmap)
{
    return base::make<Image>(Texture::fromBitmap(bitmap));
}

void Image::setTexture(base::Ref<Texture> texture)
{
    // The texture must be in place before readjustSize reads its size. Giving the same texture
    // again still resets a size set by hand.
    Mesh::setTexture(std::move(texture));
    readjustSize();
}

void Image::readjustSize()
{
    if (texture()) {
        Quad::readjustSize(texture()->width(), texture()->height());
    } else {
        // A quad of no size contains no point, so an image without a texture is not hit in its own
        // space.
        Quad::readjustSize(0, 0);
    }
}

void Image::render(Painter& painter)
{
    // Without this test, a size set through Quad would show as a plain coloured rectangle.
    if (texture()) {
        Mesh::render(painter);
    }
}

bool MeshBatch::canAddMesh(const Mesh& mesh) const noexcept
{
    // An empty batch accepts any mesh because addMesh then takes over that mesh's base texture.
    // After that, two parts of one atlas match by their base, and untextured meshes join only
    // untextured ones. Smoothing is not compared; the first mesh's applies.
    if (vertices().empty()) {
        return true;
    }
    const Texture* mine = texture().get();
    const Texture* theirs = mesh.texture().get();
    if (mine == nullptr || theirs == nullptr) {
        return mine == theirs;
    }
    return &mine->base() == &theirs->base();
}

void MeshBatch::addMesh(const Mesh& mesh, const Matrix* matrix, float alpha)
{
    if (!canAddMesh(mesh)) {
        throw base::ArgumentError("MeshBatch.addMesh()", "Mesh has another base texture");
    }
    auto& verts = mutableVertices();
    auto& idx = mutableIndices();
    // Both checks come before any change, so a throw leaves the batch as it was. The limit keeps
    // every shifted index within 16 bits: 65,000 vertices plus 600 more are refused.
    if (verts.size() + mesh.vertices().size() > 65535) {
        throw base::RangeError("MeshBatch.addMesh()", "Too many vertices");
    }
    if (verts.empty()) {
        // The batch holds the base texture, not the mesh's part of it, because the coordinates
        // written below are already the base's. With the part set, the painter would apply the
        // region twice.
        Mesh::setTexture(mesh.texture() ? base::ref<Texture>(&mesh.texture()->base()) : nullptr);
        setTextureSmoothing(mesh.textureSmoothing());
    }
    const Matrix& m = matrix != nullptr ? *matrix : mesh.transformationMatrix();
    const Rect uv = mesh.texture() ? mesh.texture()->uvRegion() : Rect{0, 0, 1, 1};
    const auto offset = static_cast<std::uint16_t>(verts.size());
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    for (const Vertex& v : mesh.vertices()) {
        Vertex out = v;
        const Point p = m.transformPoint({v.x, v.y});
        out.x = p.x;
        out.y = p.y;
        // Maps the mesh's 0..1 range into its region of the base: with uv.x 0.5 and uv.width 0.25,
        // a u of 1 becomes 0.75.
        out.u = uv.x + v.u * uv.width;
        out.v = uv.y + v.v * uv.height;
        out.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(v.a) * a));
        verts.push_back(out);
    }
    // Indices move past the vertices already there: a quad added after four vertices turns 0 1 2 1
    // 3 2 into 4 5 6 5 7 6.
    for (std::uint16_t i : mesh.indices()) {
        idx.push_back(static_cast<std::uint16_t>(i + offset));
    }
    setRequiresRedraw();
}

// Texture and smoothing stay set, but the next addMesh replaces both, since it goes by the vertex
// count.
void MeshBatch::clear()
{
    mutableVertices().clear();
    mutableIndices().clear();
    setRequiresRedraw();
}

}  // namespace render
