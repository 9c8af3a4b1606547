/*
 * Builds a feeling's page, or its cover, as a finished group of nodes inside the constructor. The
 * stored photo, strokes and stickers are read once there, so a page built earlier doesn't pick up
 * stickers chosen later. Both kinds finish with addName, which makes the label that onPressed
 * tests for a touch. They keep a plain pointer to the feeling, so the journal's content must
 * outlive them.
 */
#include "units/unit4/journal/JournalPage.h"

#include <array>
#include <string>

#include "units/shared/storymaker/Drawing.h"
#include "units/unit4/journal/JournalExtendedData.h"
#include "units/unit4/journal/JournalUtil.h"
#include "units/unit4/journal/TriggerEasel.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/AudioSequence.h"
#include "velbric/core/Align.h"
#include "velbric/display/BitmapData.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/ImageNode.h"
#include "velbric/ui/Label.h"

namespace units::unit4::journal {

using velbric::core::NodeGroup;

namespace {

/// The page's stickers, down its right half.
constexpr std::array<float, FeelingPage::kStickers> kStickerY{200, 384, 568};
// One column for all three stickers, which stand 184 apart.
constexpr float kStickerX = 740;
constexpr float kNameY = 600;
constexpr std::uint32_t kInk = 0x3B2C35;

}  // namespace

JournalPage::JournalPage(JournalExtendedData& data, Feeling& feeling) : _feeling(&feeling)
{
    auto sheet = data.reference_journalpage();
    addNode(sheet);
    const FeelingPage& page = feeling.page();
    auto photo = sheet->byId<NodeGroup>("photo");
    // Strokes are shown only together with a photo, because the photo's size sets theirs.
    if (page.photo()) {
        const float w = static_cast<float>(page.photo()->width()) * kPhotoScale;
        const float h = static_cast<float>(page.photo()->height()) * kPhotoScale;
        auto picture = base::make<velbric::ui::TextureNode>(JournalUtil::photoTexture(*page.photo()));
        picture->setScale(kPhotoScale);
        // Half the shown size back in each direction centres the picture on the group's origin.
        picture->setPosition(-w / 2, -h / 2);
        photo->addNode(picture);
        // The drawing was made over the snapshot at its editor's size: page units at half size.
        auto drawing = base::make<shared::storymaker::Drawing>(shared::storymaker::Drawing::Mode::Still);
        drawing->setStrokes(TriggerEasel::strokesOf(page.draw()));
        // Fits the drawing's full page width to the photo's shown width, so the strokes land where
        // they were made; the offset below matches the photo's for the same reason.
        drawing->setScale(w / shared::storymaker::Drawing::kPageWidth);
        drawing->setPosition(-w / 2, -h / 2);
        drawing->setTouchable(false);
        photo->addNode(drawing);
    }
    auto boxes = sheet->byId<NodeGroup>("boxes");
    for (std::size_t i = 0; i < FeelingPage::kStickers; ++i) {
        // An empty slot is skipped but keeps its place: with the second one empty, the third
        // sticker still stands at 568.
        if (const auto& id = page.sticker(i)) {
            if (auto animation = base::cast<velbric::assets::Animation>(data.getAnimationById(*id, true, true))) {
                auto node = base::make<velbric::ui::AnimationNode>(animation);
                node->setPosition(kStickerX, kStickerY.at(i));
                boxes->addNode(node);
            }
        }
    }
    addName(data, kPhotoX, kNameY);
}

// Has to run in each constructor, since onPressed uses `_text` without a null test.
void JournalPage::addName(JournalExtendedData& data, float x, float y)
{
    _text = base::make<velbric::ui::Label>(_feeling->text1());
    _text->setFont(data.font_font());
    _text->setColor(kInk);
    _text->setAlign(velbric::core::Align::HCENTER | velbric::core::Align::VCENTER);
    _text->setPosition(x, y);
    addNode(_text);
}

void JournalPage::onPressed(float x, float y)
{
    const auto bounds = _text->getBounds(this);
    // The touch comes in the parent's coordinates while the bounds are in the page's own, so the
    // page's position is taken off: with the page at x 100, a touch at 480 is tested at 380.
    if (bounds.contains({x - this->x(), y - this->y()})) {
        _feeling->vo12()->play();
    }
}

JournalPageCover::JournalPageCover(JournalExtendedData& data, Feeling& feeling)
{
    // Set before addName, which reads the name from it.
    _feeling = &feeling;
    auto cover = data.reference_journalpagecover();
    addNode(cover);
    // Mippo acting the feeling in place of the friends' cheer, so each cover tells its feeling.
    if (auto reward = cover->byId<velbric::ui::AnimationNode>("reward")) {
        reward->removeFromParent(true);
    }
    auto picture = base::cast<velbric::assets::Animation>(data.getAnimationById("mg1_mq_" + feeling.tag(), true, true));
    // Without a picture for this feeling the cover still gets its name.
    if (picture) {
        auto node = base::make<velbric::ui::AnimationNode>(picture);
        node->setPosition(512, 400);
        addNode(node);
    }
    addName(data, 512, 560);
}

}  // namespace units::unit4::journal
