#pragma once

#include "base/Ref.h"
#include "velbric/assets/TextureAtlasFrame.h"
#include "velbric/ui/AbstractImageNode.h"

namespace velbric::ui {

/// Shows one atlas frame, placed by its offsets and a pivot (align 0) or by an alignment. Touches
/// hit only the solid cells of the region's mask when it has one. The frame belongs to its atlas.
class TextureAtlasFrameNode : public AbstractImageNode {
    VELBRIC_NODE(TextureAtlasFrameNode, "velbric.ui::TextureAtlasFrameNode")
public:
    explicit TextureAtlasFrameNode(base::Ref<assets::TextureAtlasFrame> frame = nullptr);

    [[nodiscard]] const base::Ref<assets::TextureAtlasFrame>& frame() const noexcept { return _frame; }
    void setFrame(base::Ref<assets::TextureAtlasFrame> frame);
    [[nodiscard]] int pivotX() const noexcept { return _pivotX; }
    void setPivotX(int pivotX);
    [[nodiscard]] int pivotY() const noexcept { return _pivotY; }
    void setPivotY(int pivotY);

protected:
    void duplicateProperties(core::Node& copy) const override;
    void render() override;
    bool customHitTest(const display::Rectangle& bounds, const display::Point& point, int touchMargin) override;

private:
    base::Ref<assets::TextureAtlasFrame> _frame;
    int _pivotX = 0;
    int _pivotY = 0;
};

}  // namespace velbric::ui
