/*
 * Pairs one texture, checked once at construction, with as many materials as the caller asks for.
 */
#include "velbric/display/GpuTexture2DBase.h"

#include <utility>

#include "base/Error.h"

namespace velbric::display {

GpuTexture2DBase::GpuTexture2DBase(base::Ref<render::Texture> texture) : _texture(std::move(texture))
{
    if (!_texture) {
        throw base::Error("GpuTexture2DBase()", "no texture");
    }
}

base::Ref<render::TextureMaterial> GpuTexture2DBase::material(bool bothSides) const
{
    // Each call builds its own material, so the side setting of one leaves the others alone.
    auto material = base::make<render::TextureMaterial>(_texture);
    material->setBothSides(bothSides);
    return material;
}

}  // namespace velbric::display
