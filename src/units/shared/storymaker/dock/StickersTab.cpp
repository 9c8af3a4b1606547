/*
 * Lays out sticker thumbnails from left to right, each shrunk if it is too tall, and makes the
 * nodes for preview and pull from the same sticker record. The tab's tag picks the list of
 * records. thumbnailOf hands out nothing but members of _stickers, and the casts in preview and
 * pullCopy depend on that.
 */
#include "units/shared/storymaker/dock/StickersTab.h"

#include <algorithm>
#include <cmath>

#include "units/shared/storymaker/StickerNode.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "units/shared/storymaker/dock/Rollover.h"
#include "velbric/core/Align.h"

namespace units::shared::storymaker::dock {

float StickersTab::buildThumbnails()
{
    const bool first = tag() == "tab_characters" || tag() == "tab_friends";
    const auto& records = first ? data().characters() : data().props();
    const velbric::display::Rectangle& w = window();
    float right = 0;
    for (const auto& record : records) {
        auto thumbnail = base::make<StickerNode>(record);
        thumbnail->setTouchable(true);
        thumbnail->setTag("sticker");
        thumbnail->setAlign(velbric::core::Align::HCENTER | velbric::core::Align::BOTTOM);
        thumbnail->setPosition(0, 0);
        thumbnail->setScaleX(1);
        thumbnail->setScaleY(1);
        container().addNode(thumbnail);
        // Measured in design units, so that the strip looks the same on every screen.
        const velbric::display::Rectangle own = thumbnail->getBounds(thumbnail.get());
        const float room = w.height - 2 * THUMBNAIL_MARGIN_V;
        // A sticker is shrunk but not enlarged, and one without height keeps scale 1. In a window
        // 208 high the room is 200, so a first sticker of 100 by 400 gets k = 0.5 and width 50,
        // stands at x = 15 + 25 = 40 and ends at 65.
        const float k = own.height > 0 ? std::min(room / own.height, 1.0f) : 1.0f;
        const float width = own.width * k;
        const float left = right + THUMBNAIL_MARGIN_H;
        thumbnail->setPosition(left + width / 2, w.height - THUMBNAIL_MARGIN_V);
        thumbnail->setScale(k);
        right = std::trunc(left + width);
        _stickers.push_back(thumbnail);
    }
    return right;
}

velbric::core::Node* StickersTab::thumbnailOf(velbric::core::Node& touched) const
{
    if (touched.tag() != "sticker") {
        return nullptr;
    }
    const auto* sticker = dynamic_cast<const StickerNode*>(&touched);
    if (sticker == nullptr) {
        return nullptr;
    }
    for (const base::Ref<StickerNode>& thumbnail : _stickers) {
        // Compared by id, so if two thumbnails share an id, the first one answers for both.
        if (thumbnail->idSticker() == sticker->idSticker()) {
            return thumbnail.get();
        }
    }
    return nullptr;
}

base::Ref<Rollover> StickersTab::preview(velbric::core::Node& thumbnail)
{
    auto& sticker = static_cast<StickerNode&>(thumbnail);
    auto copy = base::make<StickerNode>(sticker.sticker());
    // The rollover places the copy by the thumbnail's own x and y, so both need the same anchor.
    copy->setAlign(sticker.align());
    auto rollover = base::make<Rollover>(thumbnail, container(), rolloverContainer(), copy);
    copy->animate();
    return rollover;
}

base::Ref<velbric::core::Node> StickersTab::pullCopy(velbric::core::Node& thumbnail) const
{
    return base::make<StickerNode>(static_cast<StickerNode&>(thumbnail).sticker(), true);
}

}  // namespace units::shared::storymaker::dock
