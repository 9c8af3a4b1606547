/*
 * Checks how a TriggerBox shows and hides its parts as content is set, cleared or edited, and how
 * it behaves when duplicated. Each test builds a box by hand from nodes with ids, adds it to the
 * fixture's scene and reads the visibility and child count back. The order matters: content set
 * before the box joins the scene is not kept.
 */
#include <gtest/gtest.h>

#include "render/Texture.h"
#include "units/support/KitStage.h"
#include "units/unit4/common/Kit.h"
#include "units/unit4/journal/TriggerBox.h"
#include "velbric/assets/Animation.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/ImageNode.h"

namespace {

using units::unit4::journal::TriggerBox;
using velbric::ui::AnimationNode;

base::Ref<AnimationNode> part(const char* id)
{
    auto node = base::make<AnimationNode>();
    node->_setId(id);
    return node;
}

/// The two boxes as the scene file holds them: a sticker box and a drawing box.
base::Ref<TriggerBox> box(bool sticker)
{
    // The grid goes in first, so it has index 0; the drawing test relies on this order when it
    // looks for the drawing at index 1.
    auto b = base::make<TriggerBox>();
    b->addNode(part("grid"));
    b->addNode(part(sticker ? "sticker" : "fill"));
    return b;
}

class TriggerBoxTest : public kit_testing::KitStage {
public:
    void SetUp() override
    {
        KitStage::SetUp();
        data = base::make<units::unit4::common::CommonData>();
        data->loadResources(true, false, false, false);  // the pictures, as a screen loads what it shows
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the data is disposed while the stage it was loaded on still
        // stands.
        data->dispose();
        KitStage::TearDown();
    }
    /// A sticker: any picture of the unit serves.
    [[nodiscard]] base::Ref<velbric::assets::Animation> sticker() const { return data->animation_btn_help(); }

    base::Ref<units::unit4::common::CommonData> data;
};

TEST_F(TriggerBoxTest, AStickerBoxShowsItsGridOnlyWhileEmptyOrEditing)
{
    auto b = box(true);
    // Hidden by hand so that the later visibility check proves setAnimation shows the node.
    b->getNodeById("sticker")->setVisible(false);  // as the file keeps it until there is one
    EXPECT_EQ(b->animation(), nullptr) << "nothing before the stage";
    b->setAnimation(sticker());  // Before the stage: nothing to work on, and no harm.
    scene->addNode(b);
    EXPECT_EQ(b->animation(), nullptr);

    const auto happy = sticker();
    b->setAnimation(happy);
    EXPECT_EQ(b->animation(), happy.get());
    EXPECT_TRUE(b->getNodeById("sticker")->visible()) << "the sticker shows";
    EXPECT_FALSE(b->grid()->visible());
    b->setEditing(true);
    EXPECT_TRUE(b->grid()->visible());
    b->setEditing(false);
    EXPECT_FALSE(b->grid()->visible());
    b->setAnimation(nullptr);
    EXPECT_TRUE(b->grid()->visible());
    EXPECT_FALSE(b->getNodeById("sticker")->visible());
    // Leaving edit mode must not hide the grid here, whereas a drawing box without a picture keeps
    // its grid hidden.
    b->setEditing(false);
    EXPECT_TRUE(b->grid()->visible()) << "an empty sticker box always shows where a sticker goes";

    b->setTexture(render::Texture::empty(8, 8));  // Not a drawing box.
    EXPECT_EQ(b->texture(), nullptr);
    EXPECT_EQ(b->nodeCount(), 2);
}

TEST_F(TriggerBoxTest, ADrawingBoxShowsItsDrawingAtHalfSizeWithItsFill)
{
    auto b = box(false);
    scene->addNode(b);
    // Two parts come from box(); the third is added once the box is on the stage.
    ASSERT_EQ(b->nodeCount(), 3);
    auto* drawing = dynamic_cast<velbric::ui::TextureNode*>(&b->getNodeAt(1));
    ASSERT_NE(drawing, nullptr) << "the drawing lies between the grid and the fill";
    EXPECT_FLOAT_EQ(drawing->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(drawing->scaleY(), 0.5f);
    // A plain reference, valid only as long as the box keeps its fill node.
    const auto& fill = *b->byId<AnimationNode>("fill");

    const auto picture = render::Texture::empty(16, 16);
    b->setTexture(picture);
    EXPECT_EQ(b->texture(), picture.get());
    EXPECT_FALSE(b->grid()->visible());
    EXPECT_TRUE(fill.visible());
    b->setEditing(true);
    EXPECT_TRUE(b->grid()->visible());
    b->setEditing(false);
    EXPECT_FALSE(b->grid()->visible());
    b->setTexture(nullptr);
    EXPECT_FALSE(b->grid()->visible());
    EXPECT_FALSE(fill.visible());
    b->setAnimation(sticker());  // Not a sticker box.
    EXPECT_EQ(b->animation(), nullptr);

    // Taken off the stage and put back, it keeps its one drawing.
    b->removeFromParent();
    // A second drawing added on re-entry would make the count 4.
    scene->addNode(b);
    EXPECT_EQ(b->nodeCount(), 3);
}

TEST_F(TriggerBoxTest, ACopyStartsAtIndexZeroAndFindsItsParts)
{
    auto source = box(true);
    // Any value but 0 works: a copied index would then show up as 2.
    source->setIndex(2);
    auto copy = base::cast<TriggerBox>(source->duplicate());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->index(), 0);
    scene->addNode(copy);
    ASSERT_NE(copy->grid(), nullptr);
    // The copy must own a separate grid, or hiding one box's grid would hide the other's.
    EXPECT_NE(copy->grid(), source->byId<AnimationNode>("grid").get());
    copy->setAnimation(sticker());
    EXPECT_NE(copy->animation(), nullptr);
    EXPECT_FALSE(copy->grid()->visible());
}

}  // namespace
