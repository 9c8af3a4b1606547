/*
 * Builds a fixed map object from one animation, using the same view for the four facings, then
 * places it on its cell.
 */
#include "units/unit0/exploration/furnitures/Furniture.h"

#include "velbric/ui/AnimationNode.h"

namespace units::unit0::exploration::furnitures {

namespace {

constexpr int kAnchorX = 512;
constexpr int kAnchorY = 362;

}  // namespace

Furniture::Furniture(base::Ref<velbric::core::SceneData> data, base::Ref<velbric::assets::Animation> animation,
                     Piece piece)
    : _data(std::move(data))
{
    // The offsets shift the anchor: the school's 192 and -200 give a pivot of (704, 162).
    animation->setPivotX(kAnchorX + static_cast<int>(piece.offsetX));
    animation->setPivotY(kAnchorY + static_cast<int>(piece.offsetY));
    auto node = base::make<velbric::ui::AnimationNode>(animation);
    // A single frame has nothing to play and stays still.
    if (node->frameCount() > 1) {
        node->seekAndPlayRandom(-1);
    }
    const iso::IsoView view(piece.width, piece.height, node);
    init(0, view, view, view, view);
    setPosition(piece.x, piece.y);
    this->node().setTouchable(piece.touchable);
}

Hospital::Hospital(base::Ref<velbric::core::SceneData> data, base::Ref<velbric::assets::Animation> mask, double x,
                   double y)
    : InteractiveFurniture(std::move(data), std::move(mask), Piece{.x = x, .y = y, .width = 4, .height = 5})
{
    // A negative layer puts the mask in the map's floor group, below the objects.
    setLayer(-1);
    viewObject().node->setAlpha(0);
}

}  // namespace units::unit0::exploration::furnitures
