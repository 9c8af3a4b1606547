#pragma once

#include <cstdint>
#include <vector>

#include "render/DisplayObject.h"
#include "render/Texture.h"

namespace render {

/// One corner of a mesh: position in the mesh's space, texture coordinates in its texture's own
/// 0..1 space, and a colour with straight alpha that multiplies the texture.
struct Vertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

enum class TextureSmoothing : std::uint8_t { None, Bilinear };

/// Triangles with an optional texture: the drawable base of quads, images, mesh batches and
/// anything with geometry of its own (a bending page). Meshes that share a base texture, blend mode
/// and smoothing are drawn together in one draw call.
class Mesh : public DisplayObject {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint16_t> indices, base::Ref<Texture> texture = nullptr);

    [[nodiscard]] const base::Ref<Texture>& texture() const noexcept { return _texture; }
    virtual void setTexture(base::Ref<Texture> texture);
    [[nodiscard]] TextureSmoothing textureSmoothing() const noexcept { return _smoothing; }
    void setTextureSmoothing(TextureSmoothing smoothing);
    /// Sets the colour of every vertex (alpha kept).
    void setVertexColor(Color color);

    [[nodiscard]] const std::vector<Vertex>& vertices() const noexcept { return _vertices; }
    [[nodiscard]] const std::vector<std::uint16_t>& indices() const noexcept { return _indices; }
    /// Replaces the geometry: triangles as index triples into `vertices`.
    void setGeometry(std::vector<Vertex> vertices, std::vector<std::uint16_t> indices);
    /// Direct access for code that rewrites geometry in place; call `setRequiresRedraw()` after.
    std::vector<Vertex>& mutableVertices() noexcept { return _vertices; }
    std::vector<std::uint16_t>& mutableIndices() noexcept { return _indices; }

    [[nodiscard]] Rect getBounds(const DisplayObject* targetSpace) const override;
    [[nodiscard]] DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;

protected:
    void onDispose() override;

private:
    std::vector<Vertex> _vertices;
    std::vector<std::uint16_t> _indices;
    base::Ref<Texture> _texture;
    TextureSmoothing _smoothing = TextureSmoothing::Bilinear;
};

/// A coloured rectangle from (0, 0) to (width, height) of its own space.
class Quad : public Mesh {
public:
    explicit Quad(float width = 1, float height = 1, Color color = 0xFFFFFF);

    [[nodiscard]] Color color() const noexcept { return _color; }
    void setColor(Color color);
    /// Changes the rectangle itself (not the scale).
    void readjustSize(float width, float height);
    [[nodiscard]] float quadWidth() const noexcept { return _quadWidth; }
    [[nodiscard]] float quadHeight() const noexcept { return _quadHeight; }

private:
    Color _color;
    float _quadWidth = 0;
    float _quadHeight = 0;
};

/// A textured rectangle of its texture's size, tinted by a colour (white shows the texture as it
/// is). Without a texture it draws nothing.
class Image : public Quad {
public:
    explicit Image(base::Ref<Texture> texture = nullptr);
    /// An image on a new texture made from the bitmap.
    static base::Ref<Image> fromBitmap(const class Bitmap& bitmap);

    /// Takes the texture and its natural size.
    void setTexture(base::Ref<Texture> texture) override;
    /// Takes the current texture's size again.
    void readjustSize();
    void render(Painter& painter) override;
};

/// Many meshes merged into one mesh of one base texture: a line of text, a page with its fold.
/// Adding copies the mesh's vertices, transformed, so the source can be reused at once.
class MeshBatch : public Mesh {
public:
    MeshBatch() = default;

    /// Appends a mesh placed by `matrix` (its own transform for none) and faded by `alpha`. Its
    /// texture must share the batch's base texture once the batch has one; throws `ArgumentError`
    /// otherwise.
    void addMesh(const Mesh& mesh, const Matrix* matrix = nullptr, float alpha = 1);
    [[nodiscard]] bool canAddMesh(const Mesh& mesh) const noexcept;
    /// Removes every mesh, keeping the memory.
    void clear();
    [[nodiscard]] int numVertices() const noexcept { return static_cast<int>(vertices().size()); }
};

}  // namespace render
