#pragma once

#include <string>

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared::storymaker {

namespace data {
class Place;
}

/// Shows one catalogue place as one picture: its pieces at their places on the page, so that at
/// scale 1 it covers the 1024 x 768 page as the page shows that place. The places tab shows it
/// scaled as a thumbnail and pulls a fresh one into the page; the places tutorial shows one at
/// 0.75. Every piece is hit-tested, whatever its record says, so that a touch anywhere on the
/// picture reaches the node and its listeners; the pieces themselves do nothing. Owned by its group.
class PlaceNode : public velbric::core::NodeGroup {
    VELBRIC_NODE(PlaceNode, "units.shared.storymaker::PlaceNode")
public:
    PlaceNode();
    ~PlaceNode() override;
    explicit PlaceNode(base::Ref<data::Place> place);

    [[nodiscard]] const base::Ref<data::Place>& place() const { return _place; }
    /// The places tab's name for its thumbnail ("background_<index>").
    [[nodiscard]] const std::string& idBackground() const { return _idBackground; }
    void setIdBackground(std::string id) { _idBackground = std::move(id); }

protected:
    void duplicateProperties(velbric::core::Node& copy) const override;

private:
    base::Ref<data::Place> _place;
    std::string _idBackground;
};

/// Edition A's name of the place node.
using BackgroundNode = PlaceNode;

}  // namespace units::shared::storymaker
