/*
 * Draws one atlas frame through the base class's GPU image or native bitmap, and refines touch
 * tests with the frame's mask. Each setter stores its value and calls repaint, and render reads
 * frame, pivot and alignment together.
 */
#include "velbric/ui/TextureAtlasFrameNode.h"

#include <utility>

namespace velbric::ui {

TextureAtlasFrameNode::TextureAtlasFrameNode(base::Ref<assets::TextureAtlasFrame> frame) : _frame(std::move(frame)) {}

void TextureAtlasFrameNode::setFrame(base::Ref<assets::TextureAtlasFrame> frame)
{
    _frame = std::move(frame);
    repaint();
}

void TextureAtlasFrameNode::setPivotX(int pivotX)
{
    _pivotX = pivotX;
    repaint();
}

void TextureAtlasFrameNode::setPivotY(int pivotY)
{
    _pivotY = pivotY;
    repaint();
}

void TextureAtlasFrameNode::duplicateProperties(core::Node& copy) const
{
    AbstractImageNode::duplicateProperties(copy);
    auto& other = static_cast<TextureAtlasFrameNode&>(copy);
    other._frame = _frame;
    other._pivotX = _pivotX;
    other._pivotY = _pivotY;
}

void TextureAtlasFrameNode::render()
{
    // Without a frame both outputs are cleared, so a removed frame's picture does not stay.
    if (!_frame) {
        setImageData(nullptr, nullptr);
        return;
    }
    if (align() == 0) {
        _frame->render(gpuImage(), nativeBitmap(), _pivotX, _pivotY, color(), smoothing());
    } else {
        _frame->renderAlign(gpuImage(), nativeBitmap(), align(), color(), smoothing());
    }
}

bool TextureAtlasFrameNode::customHitTest(const display::Rectangle& bounds, const display::Point& point,
                                          int /*touchMargin*/)
{
    // Without a mask the whole bounds count as hit.
    if (!_frame || !_frame->region() || !_frame->region()->bitmask()) {
        return true;
    }
    // The mask is addressed from the bounds' corner: point (130, 75) in bounds at (100, 50) tests
    // (30, 25).
    return _frame->hitTest(static_cast<int>(point.x - bounds.x), static_cast<int>(point.y - bounds.y), true, 0);
}

}  // namespace velbric::ui
