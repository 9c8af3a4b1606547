#pragma once

#include <vector>

#include "base/Ref.h"
#include "units/shared/storymaker/PlaceNode.h"
#include "units/shared/storymaker/dock/StripTab.h"

namespace units::shared::storymaker::dock {

/// The strip of places: each place drawn small in a blue frame on white, the blank place first.
/// A press previews it (it grows and plays the place's sound), a pull hands the editor a new
/// place node of it. Owned by the dock.
class PlacesTab : public StripTab {
    VELBRIC_NODE(PlacesTab, "units.shared.storymaker.dock::PlacesTab")
public:
    static constexpr float THUMBNAIL_MARGIN_H = 10;
    /// The part of a place a thumbnail shows, in page units, and the frame's colour.
    static constexpr float kShownWidth = 1020;
    static constexpr float kShownHeight = 640;
    static constexpr std::uint32_t kFrameColour = 0x0092CF;

    PlacesTab() = default;

    [[nodiscard]] const std::vector<base::Ref<PlaceNode>>& places() const { return _places; }

protected:
    float buildThumbnails() override;
    [[nodiscard]] velbric::core::Node* thumbnailOf(velbric::core::Node& touched) const override;
    base::Ref<Rollover> preview(velbric::core::Node& thumbnail) override;
    [[nodiscard]] base::Ref<velbric::core::Node> pullCopy(velbric::core::Node& thumbnail) const override;

private:
    [[nodiscard]] PlaceNode* placeOf(const velbric::core::Node& thumbnail) const;

    std::vector<base::Ref<PlaceNode>> _places;
};

/// Edition A's name of the places strip, which scene files of that edition name.
class BackgroundsTab : public PlacesTab {
    VELBRIC_NODE(BackgroundsTab, "units.shared.storymaker.dock::BackgroundsTab")
public:
    BackgroundsTab() = default;
};

}  // namespace units::shared::storymaker::dock
