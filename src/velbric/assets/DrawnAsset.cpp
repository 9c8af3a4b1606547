/*
 * Keeps the node and drawing targets of an asset without owning them. Each target is stored twice,
 * as a weak reference that tells whether it still lives and as a typed pointer that is handed out
 * only while it does.
 */
#include "velbric/assets/DrawnAsset.h"

#include "velbric/core/Node.h"
#include "velbric/display/Bitmap.h"
#include "velbric/display/Image.h"

namespace velbric::assets {

core::Node* DrawnAsset::node() const noexcept
{
    return static_cast<core::Node*>(_node.peek());
}

void DrawnAsset::setNode(core::Node* node)
{
    _node = node;
}

display::Image* DrawnAsset::picture() const noexcept
{
    return _picture.alive() ? _pictureP : nullptr;
}

display::Bitmap* DrawnAsset::bitmap() const noexcept
{
    return _bitmap.alive() ? _bitmapP : nullptr;
}

void DrawnAsset::storeTargets(display::Image* picture, display::Bitmap* bitmap, std::int32_t align, std::uint32_t color,
                              bool smoothing)
{
    // Both halves of a pair must change together, or the liveness check would vouch for a
    // different object.
    _picture = picture;
    _pictureP = picture;
    _bitmap = bitmap;
    _bitmapP = bitmap;
    _align = align;
    _color = color;
    _smoothing = smoothing;
}

void DrawnAsset::onDispose()
{
    storeTargets(nullptr, nullptr, 0, 0xFFFFFF, true);
    _node = nullptr;
    Asset::onDispose();
}

}  // namespace velbric::assets
