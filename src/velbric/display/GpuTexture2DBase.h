#pragma once

#include "base/Ref.h"
#include "render/Texture.h"
#include "render/TextureMaterial.h"

namespace velbric::display {

/// Presents a texture of the 2D display (an atlas frame, a region of its page) to the 3D view, so
/// that a texture material can paint a mesh with it: the mesh's coordinates are mapped into the
/// frame's region of the page. Holds the texture; made by the scene that builds the materials.
class GpuTexture2DBase {
public:
    explicit GpuTexture2DBase(base::Ref<render::Texture> texture);

    [[nodiscard]] const base::Ref<render::Texture>& texture() const noexcept { return _texture; }
    /// A new material painted with the texture; `bothSides` draws both sides of each face.
    [[nodiscard]] base::Ref<render::TextureMaterial> material(bool bothSides) const;

private:
    base::Ref<render::Texture> _texture;
};

}  // namespace velbric::display
