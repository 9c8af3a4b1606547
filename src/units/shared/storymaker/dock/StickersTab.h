#pragma once

#include <vector>

#include "base/Ref.h"
#include "units/shared/storymaker/StickerNode.h"
#include "units/shared/storymaker/dock/StripTab.h"

namespace units::shared::storymaker::dock {

/// A strip of sticker thumbnails: the first kind (characters, friends) in the tab tagged
/// "tab_characters" or "tab_friends", the second kind (props, things) in any other. Each
/// thumbnail stands on the window's bottom edge, no taller than the window; a press previews it
/// (it wiggles and says its word), a pull hands the editor a new sticker of it. Owned by the dock.
class StickersTab : public StripTab {
    VELBRIC_NODE(StickersTab, "units.shared.storymaker.dock::StickersTab")
public:
    static constexpr float THUMBNAIL_MARGIN_H = 15;

    StickersTab() = default;

    [[nodiscard]] const std::vector<base::Ref<StickerNode>>& stickers() const { return _stickers; }

protected:
    float buildThumbnails() override;
    [[nodiscard]] velbric::core::Node* thumbnailOf(velbric::core::Node& touched) const override;
    base::Ref<Rollover> preview(velbric::core::Node& thumbnail) override;
    [[nodiscard]] base::Ref<velbric::core::Node> pullCopy(velbric::core::Node& thumbnail) const override;

private:
    std::vector<base::Ref<StickerNode>> _stickers;
};

}  // namespace units::shared::storymaker::dock
