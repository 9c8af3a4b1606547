/*
 * Keeps one picture in step on up to two render objects, a GPU image and a native bitmap. The
 * public setters store a property and ask for a repaint, while the `setImage...` operations draw,
 * skipping an object that does not exist. The create methods put the objects into the node's
 * containers and the dispose methods remove them; the stored properties outlive both.
 */
#include "velbric/ui/AbstractImageNode.h"

#include "velbric/core/Align.h"
#include "velbric/display/Sprite.h"
#include "velbric/io/DataInput.h"

namespace velbric::ui {

void AbstractImageNode::setAlign(int align)
{
    // Checked before the store, so the old alignment stays if the check throws.
    core::Align::check(align, true);
    _align = align;
    repaint();
}

void AbstractImageNode::setColor(std::uint32_t color)
{
    _color = color;
    repaint();
}

void AbstractImageNode::setSmoothing(bool smoothing)
{
    _smoothing = smoothing;
    repaint();
}

bool AbstractImageNode::customHitTest(const display::Rectangle& /*bounds*/, const display::Point& /*point*/,
                                      int /*touchMargin*/)
{
    return true;
}

void AbstractImageNode::setImageData(base::Ref<render::Texture> texture, base::Ref<display::BitmapData> bitmapData)
{
    // Each object takes its own kind of picture data. Subclasses pass null for both to show
    // nothing.
    if (_image) {
        _image->setTexture(std::move(texture));
    }
    if (_bitmap) {
        _bitmap->setBitmapData(std::move(bitmapData));
    }
}

void AbstractImageNode::setImageColor(std::uint32_t color)
{
    if (_image) {
        _image->setColor(color);
    }
    if (_bitmap) {
        _bitmap->setColor(color);
    }
}

void AbstractImageNode::setImageSmoothing(bool smoothing)
{
    if (_image) {
        _image->setTextureSmoothing(smoothing ? render::TextureSmoothing::Bilinear : render::TextureSmoothing::None);
    }
    if (_bitmap) {
        _bitmap->setSmoothing(smoothing);
    }
}

void AbstractImageNode::setImageSize(float width, float height)
{
    if (_image) {
        // The cast makes the lookup start in `Quad`, whose `readjustSize` takes an explicit size.
        static_cast<::render::Quad&>(*_image).readjustSize(width, height);
    }
    if (_bitmap) {
        _bitmap->setSize(width, height);
    }
}

void AbstractImageNode::setImagePivot(float pivotX, float pivotY)
{
    if (_image) {
        // Moving the object back by the pivot puts the pivot point on the container's origin.
        _image->setX(-pivotX);
        _image->setY(-pivotY);
    }
    if (_bitmap) {
        _bitmap->setPosition(-pivotX, -pivotY);
    }
}

void AbstractImageNode::setImageAlign(float width, float height, int align)
{
    // Works in whole pixels, with halves rounded down: a picture of 101 x 40 centred both ways
    // gets the pivot (50, 20), and one aligned right and bottom gets (101, 40). An axis without a
    // matching flag gets 0.
    const auto w = static_cast<int>(width);
    const auto h = static_cast<int>(height);
    const int dx = core::Align::isHCenter(align) ? w >> 1 : core::Align::isRight(align) ? w : 0;
    const int dy = core::Align::isVCenter(align) ? h >> 1 : core::Align::isBottom(align) ? h : 0;
    setImagePivot(static_cast<float>(dx), static_cast<float>(dy));
}

void AbstractImageNode::setImageValues(base::Ref<render::Texture> texture, base::Ref<display::BitmapData> bitmapData,
                                       std::uint32_t color, bool smoothing)
{
    setImageData(std::move(texture), std::move(bitmapData));
    setImageColor(color);
    setImageSmoothing(smoothing);
}

void AbstractImageNode::duplicateProperties(core::Node& copy) const
{
    Node::duplicateProperties(copy);
    // The cast is unchecked, so `copy` must be an image node. The fields are written past the
    // setters, which asks for no repaint, and the render objects are not copied.
    auto& other = static_cast<AbstractImageNode&>(copy);
    other._align = _align;
    other._color = _color;
    other._smoothing = _smoothing;
}

void AbstractImageNode::createGpu()
{
    _image = base::make<display::Image>();
    // Goes through the virtual hook, so a subclass decides what counts as a hit. The lambda
    // captures `this` and must not outlive the node.
    _image->setHitFunction([this](const display::Rectangle& bounds, const display::Point& point, int margin) {
        return customHitTest(bounds, point, margin);
    });
    getGpu()->addChild(_image);
}

void AbstractImageNode::disposeGpu()
{
    if (_image) {
        // Cleared first, so that an image still referenced elsewhere cannot call back into this
        // node.
        _image->setHitFunction(nullptr);
        _image->removeFromParent(true);
        _image = nullptr;
    }
}

void AbstractImageNode::createNative()
{
    _bitmap = base::make<display::Bitmap>();
    getNative()->addChild(_bitmap);
}

void AbstractImageNode::disposeNative()
{
    if (_bitmap) {
        _bitmap->removeFromParent(true);
        _bitmap = nullptr;
    }
}

void AbstractImageNode::read(core::SceneData& /*data*/, io::DataInput& bytes)
{
    // Each read advances the stream, so the order of these lines is the record's layout.
    _align = bytes.readUint8();
    _color = bytes.readUint32();
    _smoothing = bytes.readBool();
}

}  // namespace velbric::ui
