/*
 * Builds a row of framed place thumbnails and finds the way back from a touched node to its place.
 * A thumbnail is a group of frame, white ground, scaled place and invisible cover; the cover takes
 * the touch and carries the same string as the place's background id, such as background_0.
 * thumbnailOf goes from the cover through that string to the group, and placeOf goes from the
 * group to its place, which preview and pullCopy need.
 */
#include "units/shared/storymaker/dock/PlacesTab.h"

#include <cmath>
#include <string>

#include "units/shared/storymaker/PlaceNode.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "units/shared/storymaker/dock/Rollover.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/ui/Button.h"

namespace units::shared::storymaker::dock {

namespace {
constexpr std::string_view kCoverPrefix = "background_";
}

float PlacesTab::buildThumbnails()
{
    const velbric::display::Rectangle& w = window();
    const float h = w.height;
    // In a window 205 high, s is 201 / 670 = 0.3 and the pitch is trunc(307.2 + 10) = 317, so
    // thumbnails start at 10, 327 and 644.
    const float s = (h - THUMBNAIL_MARGIN_V) / 670;
    // The pitch of the thumbnails, whole units.
    const int t = static_cast<int>(std::trunc(1024 * s + THUMBNAIL_MARGIN_H));
    const auto& records = data().places();
    int i = 0;
    for (const auto& record : records) {
        auto group = base::make<velbric::core::NodeGroup>();
        group->setPosition(static_cast<float>(i * t) + THUMBNAIL_MARGIN_H, THUMBNAIL_MARGIN_V);
        // Two units larger than the ground and set back by one, so a one-unit frame shows on each
        // side.
        auto border = velbric::ui::Button::createPlainButton(t - 8, static_cast<int>(std::trunc(h - 6)), kFrameColour);
        border->setPosition(-1, -1);
        group->addNode(border);
        auto ground = velbric::ui::Button::createPlainButton(t - 10, static_cast<int>(std::trunc(h - 8)), 0xFFFFFF);
        group->addNode(ground);
        auto place = base::make<PlaceNode>(record);
        place->setIdBackground(std::string(kCoverPrefix) + std::to_string(i));
        place->setScale(s);
        place->clipping().setTo(0, 0, kShownWidth, kShownHeight);
        place->setTouchable(false);
        group->addNode(place);
        auto cover = velbric::ui::Button::createPlainButton(t - 10, static_cast<int>(std::trunc(h - 8)), 0xFFFFFF, 0);
        cover->setTag(std::string(kCoverPrefix) + std::to_string(i));
        group->addNode(cover);
        container().addNode(group);
        _places.push_back(place);
        ++i;
    }
    // Includes a gap after the last thumbnail: three at pitch 317 give 961, while the last ground
    // ends at 951.
    return static_cast<float>(t * i) + THUMBNAIL_MARGIN_H;
}

PlaceNode* PlacesTab::placeOf(const velbric::core::Node& thumbnail) const
{
    for (const base::Ref<PlaceNode>& place : _places) {
        if (place->parent() == &thumbnail) {
            return place.get();
        }
    }
    return nullptr;
}

velbric::core::Node* PlacesTab::thumbnailOf(velbric::core::Node& touched) const
{
    const std::string& tag = touched.tag();
    // Without an underscore find gives npos, npos + 1 wraps to 0, and the empty piece does not
    // match.
    if (tag.substr(0, tag.find('_') + 1) != kCoverPrefix) {
        return nullptr;
    }
    for (const base::Ref<PlaceNode>& place : _places) {
        if (place->idBackground() == tag) {
            return place->parent();
        }
    }
    return nullptr;
}

base::Ref<Rollover> PlacesTab::preview(velbric::core::Node& thumbnail)
{
    auto copy = thumbnail.duplicate();
    auto rollover = base::make<Rollover>(thumbnail, container(), rolloverContainer(), copy);
    // A place node without a record is previewed silently.
    if (PlaceNode* place = placeOf(thumbnail); place != nullptr && place->place()) {
        place->place()->playAudio();
    }
    return rollover;
}

base::Ref<velbric::core::Node> PlacesTab::pullCopy(velbric::core::Node& thumbnail) const
{
    PlaceNode* place = placeOf(thumbnail);
    return place != nullptr ? base::Ref<velbric::core::Node>(base::make<PlaceNode>(place->place())) : nullptr;
}

}  // namespace units::shared::storymaker::dock
