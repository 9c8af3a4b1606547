#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/Ref.h"
#include "units/shared/boardgame/TallyScreen.h"
#include "units/support/KitStage.h"
#include "units/unit1/game/common/GameData.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/ui/AnimationNode.h"

namespace {

using base::make;
using base::Ref;
using units::shared::boardgame::TallyScreen;
using units::unit1::game::common::GameData;
using velbric::core::Node;

using Tally = kit_testing::KitStage;

TEST(TallyGrid, ColumnsFitTheAreaButNeverFallBelowTheSquareRootOrExceedTheItems)
{
    struct Case {
        int count;
        int fit;
        int columns;
        int rows;
    };
    for (const Case c : std::array{
             Case{10, 6, 6, 2},  // six of them fit side by side
             Case{3, 6, 3, 1},   // capped at the count
             Case{1, 0, 1, 1},   // wider than the area: one cell
             Case{10, 2, 4, 3},  // narrow area: at least the square root
             Case{0, 6, 0, 0},
         }) {
        const auto grid = TallyScreen::grid(c.count, c.fit);
        EXPECT_EQ(grid.columns, c.columns) << c.count << " items, " << c.fit << " fit";
        EXPECT_EQ(grid.rows, c.rows) << c.count << " items, " << c.fit << " fit";
    }
}

TEST(TallyGrid, ItemsShrinkOnlyAlongALongerSideThatDoesNotFitAndNeverGrow)
{
    struct Case {
        float width, height;
        int columns, rows;
        float w, h;
        float scale;
    };
    for (const Case c : std::array{
             Case{600, 300, 6, 2, 100, 100, 90.0F / 100},   // cells 90 wide: the width decides
             Case{600, 300, 1, 1, 800, 200, 590.0F / 800},  // one item wider than the area, less a gap
             Case{600, 100, 3, 1, 150, 120, 1},             // wide, its width fits though its height does not
             Case{600, 300, 2, 2, 50, 200, 140.0F / 200},   // tall and too tall: the height decides
             Case{600, 300, 2, 1, 40, 30, 1},               // small items stay as they are
             Case{300, 60, 2, 1, 200, 80, 50.0F / 80},      // too wide, and still too tall once narrowed
         }) {
        EXPECT_FLOAT_EQ(TallyScreen::scaleFor(c.width, c.height, c.columns, c.rows, c.w, c.h), c.scale)
            << c.w << " x " << c.h << " in " << c.columns << " x " << c.rows;
    }
}

TEST_F(Tally, TheBoardsTallyLaysOutStarsRowByRowCountsThemAndFadesThemInOneAfterAnother)
{
    auto data = make<GameData>();
    data->atlas_screen_tally()->loadResources();
    data->font_tally()->loadResources();
    auto tally = data->reference_tally();
    ASSERT_TRUE(base::cast<TallyScreen>(tally));
    scene->addNode(tally);

    std::vector<Ref<Node>> stars;
    for (int i = 0; i < 7; ++i) {
        stars.push_back(make<velbric::ui::AnimationNode>(data->animation_tally_item()));
    }
    tally->show(stars);
    EXPECT_TRUE(tally->visible());
    EXPECT_EQ(tally->label().text(), "7");
    // The area is 430 wide: six stars of 70 fit side by side, so two rows.
    EXPECT_EQ(tally->shown().columns, 6);
    EXPECT_EQ(tally->shown().rows, 2);
    auto& box = tally->container();
    const auto area = box.getNodeById("area")->getBounds(&box);
    const auto first = stars[0]->getBounds(&box);
    const auto second = stars[1]->getBounds(&box);
    const auto seventh = stars[6]->getBounds(&box);
    EXPECT_NEAR(first.left(), 0, 0.5);
    EXPECT_NEAR(first.top(), 0, 0.5);
    EXPECT_GT(second.left(), first.right());
    EXPECT_NEAR(seventh.left(), 0, 0.5);  // the second row starts under the first
    EXPECT_GT(seventh.top(), first.bottom());
    for (const auto& star : stars) {
        const auto b = star->getBounds(&box);
        EXPECT_LE(b.right(), area.right() + 0.5F);
        EXPECT_LE(b.bottom(), area.bottom() + 0.5F);
    }

    EXPECT_FLOAT_EQ(stars[0]->alpha(), 0);
    const auto frame = tally->mippo().frameIndex();
    run(0.1);
    EXPECT_GT(stars[0]->alpha(), 0);
    EXPECT_FLOAT_EQ(stars[6]->alpha(), 0);  // 0.3 s behind the first
    run(1);
    EXPECT_FLOAT_EQ(stars[6]->alpha(), 1);
    EXPECT_FLOAT_EQ(tally->alpha(), 1);
    EXPECT_NE(tally->mippo().frameIndex(), frame);  // Mippo cheers on
    data->dispose();
}

TEST_F(Tally, NothingCollectedShowsZeroAndTheLinesAreSaidInTurnThenTheVoiceStops)
{
    auto data = make<GameData>();
    data->atlas_screen_tally()->loadResources();
    data->font_tally()->loadResources();
    data->loadResources();
    auto tally = data->reference_tally();
    scene->addNode(tally);
    auto first = data->audio_vo_gm63_nicetry();
    auto second = data->audio_vo_gm16_letsallmove();
    tally->show({}, TallyScreen::Lines{first, second});
    EXPECT_EQ(tally->label().text(), "0");
    EXPECT_EQ(tally->container().nodeCount(), 1);  // the area alone
    run(0.1);
    EXPECT_TRUE(first->playing());
    EXPECT_FALSE(second->playing());
    run(first->duration());
    EXPECT_TRUE(second->playing());
    run(second->duration() + 0.2);
    EXPECT_FALSE(second->playing());

    // An empty list says nothing and still cuts a line that plays.
    first->play();
    tally->show({}, TallyScreen::Lines{});
    run(0.1);
    EXPECT_FALSE(first->playing());
    data->dispose();
}

}  // namespace
