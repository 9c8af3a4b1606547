/*
 * Builds the picture of a place from one StickerNode for each piece record, added in the order the
 * place lists them.
 */
#include "units/shared/storymaker/PlaceNode.h"

#include "units/shared/storymaker/StickerNode.h"
#include "units/shared/storymaker/data/Place.h"

namespace units::shared::storymaker {

PlaceNode::PlaceNode() = default;
PlaceNode::~PlaceNode() = default;

PlaceNode::PlaceNode(base::Ref<data::Place> place) : _place(std::move(place))
{
    if (!_place) {
        return;
    }
    for (const base::Ref<data::Sticker>& piece : _place->pieces()) {
        auto node = base::make<StickerNode>(piece);
        // Has to follow the constructor, which sets the flag from the piece's record.
        node->setTouchable(true);  // The place is one picture: a touch anywhere on it reaches the node.
        addNode(node);
    }
}

void PlaceNode::duplicateProperties(velbric::core::Node& copy) const
{
    NodeGroup::duplicateProperties(copy);
    auto& node = static_cast<PlaceNode&>(copy);
    // The record is shared, not cloned: both nodes point at one Place.
    node._place = _place;
    node._idBackground = _idBackground;
}

}  // namespace units::shared::storymaker
