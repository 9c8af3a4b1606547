/*
 * Changing the sides switch marks the 3D view changed; disposal drops the texture first, so
 * `texture()` needs an undisposed material.
 */
#include "render/TextureMaterial.h"

#include <utility>

#include "render/View3D.h"

namespace render {

TextureMaterial::TextureMaterial(base::Ref<Texture> texture) : _texture(std::move(texture)) {}

void TextureMaterial::setBothSides(bool value)
{
    _bothSides = value;
    View3D::markChanged();
}

void TextureMaterial::onDispose()
{
    _texture = nullptr;
    base::Object::onDispose();
}

}  // namespace render
