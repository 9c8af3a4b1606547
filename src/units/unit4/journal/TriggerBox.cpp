#include "units/unit4/journal/TriggerBox.h"

#include "render/Texture.h"
#include "velbric/assets/Animation.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/ImageNode.h"

namespace units::unit4::journal {

namespace {

constexpr float kDrawingScale = 0.5;  // The easel draws at full size; the box shows half.

}  // namespace

TriggerBox::TriggerBox() = default;
TriggerBox::~TriggerBox() = default;

void TriggerBox::onAddedToStage()
{
    NodeGroup::onAddedToStage();
    _grid = byId<velbric::ui::AnimationNode>("grid");
    _sticker = byId<velbric::ui::AnimationNode>("sticker");
    _fill = byId<velbric::ui::AnimationNode>("fill");
    // A drawing box makes its drawing once: a box put back on the stage keeps the one it has.
    if (!_sticker && !_drawing) {
        _drawing = base::make<velbric::ui::TextureNode>();
        _drawing->setScale(kDrawingScale);
        addNodeAt(_drawing, nodeCount() > 0 ? 1 : 0);
    }
}

velbric::assets::Animation* TriggerBox::animation() const
{
    return _sticker ? _sticker->animation() : nullptr;
}

void TriggerBox::setAnimation(base::Ref<velbric::assets::Animation> animation)
{
    if (!_sticker) {
        return;
    }
    const bool empty = !animation;
    _sticker->setAnimation(std::move(animation));
    _sticker->setVisible(!empty);  // The file's sticker waits hidden until it has one to show.
    if (_grid) {
        _grid->setVisible(empty);
    }
}

render::Texture* TriggerBox::texture() const
{
    return _drawing ? _drawing->texture().get() : nullptr;
}

void TriggerBox::setTexture(base::Ref<render::Texture> texture)
{
    if (!_drawing) {
        return;
    }
    const bool drawn = texture != nullptr;
    _drawing->setTexture(std::move(texture));
    if (_grid) {
        _grid->setVisible(false);
    }
    if (_fill) {
        _fill->setVisible(drawn);
    }
}

void TriggerBox::setEditing(bool editing)
{
    if (_grid) {
        _grid->setVisible(editing || (_sticker && _sticker->animation() == nullptr));
    }
}

}  // namespace units::unit4::journal
