#pragma once

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace render {
class Texture;
}
namespace velbric::assets {
class Animation;
}
namespace velbric::ui {
class AnimationNode;
class TextureNode;
}  // namespace velbric::ui

namespace units::unit4::journal {

/// A drop box of the page editor: it holds one sticker, shown as a frame animation, or one
/// drawing, shown as a texture at half size. Its children come from the scene file: a sticker
/// box has a "grid" and a "sticker", a drawing box a "grid" and a "fill". The grid shows while a
/// sticker box is empty and while the editor edits; the fill shows while a drawing box holds a
/// drawing. Made as a copy of one of the file's two boxes and owned by the page that holds it.
class TriggerBox : public velbric::core::NodeGroup {
    VELBRIC_NODE(TriggerBox, "units.unit4.journal::TriggerBox")
public:
    TriggerBox();
    ~TriggerBox() override;

    /// The editor's number for the box; the box never reads it, and a copy starts at 0.
    [[nodiscard]] int index() const noexcept { return _index; }
    void setIndex(int index) noexcept { _index = index; }

    /// The sticker shown, or none (and none for a drawing box).
    [[nodiscard]] velbric::assets::Animation* animation() const;
    /// Shows `animation` on a sticker box without starting or stopping anything; the grid shows
    /// exactly when there is none. Nothing on a drawing box or before the box was on the stage.
    void setAnimation(base::Ref<velbric::assets::Animation> animation);
    /// The drawing shown, or none (and none for a sticker box).
    [[nodiscard]] render::Texture* texture() const;
    /// Shows `texture` on a drawing box: the grid hides, the fill shows exactly when there is
    /// one. A texture replaced stays its owner's. Nothing on a sticker box or before the stage.
    void setTexture(base::Ref<render::Texture> texture);
    [[nodiscard]] velbric::ui::AnimationNode* grid() const noexcept { return _grid.get(); }
    /// While editing every box shows its grid; otherwise only an empty sticker box does.
    void setEditing(bool editing);

protected:
    void onAddedToStage() override;

private:
    int _index = 0;
    base::Ref<velbric::ui::AnimationNode> _grid;
    base::Ref<velbric::ui::AnimationNode> _sticker;
    base::Ref<velbric::ui::TextureNode> _drawing;
    base::Ref<velbric::ui::AnimationNode> _fill;
};

}  // namespace units::unit4::journal
