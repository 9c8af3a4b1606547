#pragma once

#include "base/Ref.h"
#include "render/Texture.h"

namespace render {

/// How a mesh of the 3D view is painted: one texture (or a region of one, such as an atlas
/// frame), unlit and opaque, so that the picture itself carries the edges and the shading. It sets
/// its own blending (none): an additive one would leave the model invisible on a white view.
/// Shared by the meshes that wear it; holds its texture. A mesh's draw puts it in force
/// (`MeshDraw::draw`): the texture on unit 0, the region of it that the mesh's 0..1 coordinates
/// map into, no blending, and culling by the sides switch.
class TextureMaterial : public base::Object {
public:
    explicit TextureMaterial(base::Ref<Texture> texture);

    [[nodiscard]] Texture& texture() const { return *_texture; }
    /// Whether both sides of each face are drawn (off: the faces turned away are culled).
    [[nodiscard]] bool bothSides() const noexcept { return _bothSides; }
    void setBothSides(bool value);

protected:
    void onDispose() override;

private:
    base::Ref<Texture> _texture;
    bool _bothSides = false;
};

}  // namespace render
