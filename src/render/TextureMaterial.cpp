#include "render/TextureMaterial.h"

#include <GLES2/gl2.h>

#include <utility>

#include "render/View3D.h"

namespace render {

TextureMaterial::TextureMaterial(base::Ref<Texture> texture) : _texture(std::move(texture)) {}

void TextureMaterial::setBothSides(bool value)
{
    _bothSides = value;
    View3D::markChanged();
}

void TextureMaterial::apply(unsigned program) const
{
    apply(glGetUniformLocation(program, "u_texture"), glGetUniformLocation(program, "u_region"));
}

void TextureMaterial::apply(int textureUniform, int regionUniform) const
{
    const Rect uv = _texture->uvRegion();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture->base().glName());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glUniform1i(textureUniform, 0);
    glUniform4f(regionUniform, uv.x, uv.y, uv.width, uv.height);
    glDisable(GL_BLEND);
    if (_bothSides) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
}

void TextureMaterial::onDispose()
{
    _texture = nullptr;
    base::Object::onDispose();
}

}  // namespace render
