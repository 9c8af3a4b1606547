/*
 * Three picture nodes, for both paths, for the GPU only and for native bitmaps only. Setters store
 * the picture and repaint, and `render` hands it to `setImageValues` of the common base. Copies
 * share the picture by reference, and the reference count decides at disposal who releases it.
 */
#include "velbric/ui/ImageNode.h"

#include <utility>

#include "base/Error.h"

namespace velbric::ui {

namespace {

// A picture shared between a node and its copies is released once, by the last holder: the
// holders' references are the only ones besides the render objects', which go with the nodes.
void releaseTexture(base::Ref<render::Texture>& texture)
{
    // A count of 1 means this node is the last holder. With one copy, the first node disposed sees
    // 2 and just lets go, and the second sees 1 and disposes the texture. The shared pixel texture
    // is left out because other images use it.
    if (texture && texture.get() != &display::Image::pixelTexture() && texture->refCount() == 1) {
        texture->dispose();
    }
    texture = nullptr;
}

void releaseBitmap(base::Ref<display::BitmapData>& data)
{
    if (data && data != display::BitmapData::pixel() && data->refCount() == 1) {
        data->dispose();
    }
    data = nullptr;
}

}  // namespace

ImageNode::ImageNode(base::Ref<render::Texture> texture, base::Ref<display::BitmapData> bitmapData)
    : _texture(std::move(texture)), _bitmapData(std::move(bitmapData))
{
}

void ImageNode::setTexture(base::Ref<render::Texture> texture)
{
    // The old texture is let go but not disposed here, even if this was its last holder.
    _texture = std::move(texture);
    repaint();
}

void ImageNode::setBitmapData(base::Ref<display::BitmapData> bitmapData)
{
    _bitmapData = std::move(bitmapData);
    repaint();
}

void ImageNode::duplicateProperties(core::Node& copy) const
{
    AbstractImageNode::duplicateProperties(copy);
    auto& other = static_cast<ImageNode&>(copy);
    // The shared reference raises the count that `releaseTexture` checks.
    other._texture = _texture;
    other._bitmapData = _bitmapData;
}

void ImageNode::render()
{
    setImageValues(_texture, _bitmapData, color(), smoothing());
}

void ImageNode::onDispose()
{
    // The base goes first so that its render objects give up their references. Otherwise the count
    // would still be above 1 and the picture would not be disposed.
    AbstractImageNode::onDispose();
    releaseTexture(_texture);
    releaseBitmap(_bitmapData);
}

TextureNode::TextureNode(base::Ref<render::Texture> texture) : _texture(std::move(texture)) {}

void TextureNode::setTexture(base::Ref<render::Texture> texture)
{
    _texture = std::move(texture);
    repaint();
}

void TextureNode::duplicateProperties(core::Node& copy) const
{
    AbstractImageNode::duplicateProperties(copy);
    static_cast<TextureNode&>(copy)._texture = _texture;
}

void TextureNode::render()
{
    setImageValues(_texture, nullptr, color(), smoothing());
}

void TextureNode::onDispose()
{
    // Same order as in `ImageNode`: the count is right only after the base has let go.
    AbstractImageNode::onDispose();
    releaseTexture(_texture);
}

void TextureNode::createNative()
{
    throw base::Error(std::string(className()) + ".createNative(): not supported");
}

void TextureNode::disposeNative()
{
    throw base::Error(std::string(className()) + ".disposeNative(): not supported");
}

BitmapDataNode::BitmapDataNode(base::Ref<display::BitmapData> bitmapData) : _bitmapData(std::move(bitmapData)) {}

void BitmapDataNode::setBitmapData(base::Ref<display::BitmapData> bitmapData)
{
    _bitmapData = std::move(bitmapData);
    repaint();
}

void BitmapDataNode::duplicateProperties(core::Node& copy) const
{
    AbstractImageNode::duplicateProperties(copy);
    static_cast<BitmapDataNode&>(copy)._bitmapData = _bitmapData;
}

void BitmapDataNode::render()
{
    setImageValues(nullptr, _bitmapData, color(), smoothing());
}

void BitmapDataNode::onDispose()
{
    AbstractImageNode::onDispose();
    releaseBitmap(_bitmapData);
}

}  // namespace velbric::ui
