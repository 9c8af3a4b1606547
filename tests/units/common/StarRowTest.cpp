/*
 * Drives a row of stars through its rounds: built unlit, lit star by star, faded out and built
 * again. The fixture makes the star template and the sparkle sound, and the tests read positions
 * and alphas back from the row's child nodes. Fades and pulses need stage time, so run() comes
 * before the checks on their results.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "units/shared/game/StarRow.h"
#include "units/support/KitStage.h"
#include "units/unit0/game/GameData.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/core/NodeGroup.h"

namespace {

using units::shared::game::StarRow;
using velbric::core::NodeGroup;

/// A row on the stage, its stars copies of a template of two pictures (unlit, lit), with one of
/// unit 0's sounds as the sparkle.
class StarRowTest : public kit_testing::KitStage {
protected:
    void SetUp() override
    {
        KitStage::SetUp();
        data = base::make<units::unit0::game::GameData>();
        data->loadResources();
        sparkle = base::cast<velbric::assets::Audio>(data->getAudioById("vo_ft_choosealevel"));
        row = base::make<NodeGroup>();
        scene->addNode(row);
        star = base::make<NodeGroup>();
        // The order of the two pictures matters: child 0 is the unlit one and starts visible,
        // child 1 is the lit one and starts at alpha 0. shownLit() reads them by these positions.
        star->addNode(base::make<NodeGroup>());
        auto lit = base::make<NodeGroup>();
        lit->setAlpha(0);
        star->addNode(lit);
        stars.emplace(row, star, StarRow::Place{}, sparkle);
    }
    void TearDown() override
    {
        // Sounds stop and the row object goes before the nodes and the data it was built with are
        // released.
        velbric::assets::AudioManager::stop();
        stars.reset();
        row = star = nullptr;
        sparkle = nullptr;
        data->dispose();
        data = nullptr;
        KitStage::TearDown();
    }
    [[nodiscard]] std::vector<float> xs() const
    {
        std::vector<float> out;
        for (int i = 0; i < row->nodeCount(); ++i) {
            out.push_back(row->getNodeAt(i).x());
            EXPECT_FLOAT_EQ(row->getNodeAt(i).y(), 50);
        }
        return out;
    }
    // Stars are numbered from 1, as in light(), so star n is child n - 1. A star in mid-change
    // counts as not lit, since both alphas must have reached their ends.
    [[nodiscard]] bool shownLit(int n) const
    {
        auto& s = dynamic_cast<NodeGroup&>(row->getNodeAt(n - 1));
        return s.getNodeAt(0).alpha() == 0 && s.getNodeAt(1).alpha() == 1;
    }

    base::Ref<units::unit0::game::GameData> data;
    base::Ref<velbric::assets::Audio> sparkle;
    base::Ref<NodeGroup> row;
    base::Ref<NodeGroup> star;
    std::optional<StarRow> stars;
};

TEST_F(StarRowTest, EachRoundHasAFreshUnlitRowCentredOnItsPlace)
{
    struct Case {
        int count;
        std::vector<float> xs;
    };
    // Stars stand 80 apart around x = 512: four of them start at 512 - 1.5 * 80 = 392, three at
    // 512 - 80 = 432. Zero and negative counts give an empty row, which counts as full.
    const Case cases[] = {
        {4, {392, 472, 552, 632}}, {3, {432, 512, 592}}, {1, {512}}, {0, {}}, {-2, {}},
    };
    for (const Case& c : cases) {
        stars->fresh(c.count);
        EXPECT_EQ(xs(), c.xs) << c.count;
        EXPECT_EQ(stars->lit(), 0) << c.count;
        EXPECT_EQ(stars->full(), c.count <= 0) << c.count;
    }
}

TEST_F(StarRowTest, StarsLightOneByOneWithTheirSparkleAndCountOnce)
{
    stars->fresh(3);
    stars->light(0);
    stars->light(4);
    EXPECT_EQ(stars->lit(), 0) << "no star outside the row";
    EXPECT_FALSE(sparkle->playing());

    stars->light(2);
    EXPECT_TRUE(sparkle->playing());
    run(1.1);
    EXPECT_TRUE(shownLit(2));
    EXPECT_FALSE(shownLit(1));
    EXPECT_FLOAT_EQ(row->getNodeAt(1).scaleX(), 1) << "the pulse grows and comes back";
    stars->light(2);
    EXPECT_EQ(stars->lit(), 1) << "a star lit again counts once";

    // Star 2 is already lit, so the two calls must pass over it and light 1 and 3.
    stars->lightNext();
    stars->lightNext();
    run(1.1);
    EXPECT_TRUE(shownLit(1));
    EXPECT_TRUE(shownLit(3));
    EXPECT_TRUE(stars->full());
    // With the row full there is no next star, and the count stays at 3.
    stars->lightNext();
    EXPECT_EQ(stars->lit(), 3);

    // The end of the level fades the row; the next round's row is fresh, unlit and shown.
    stars->hide();
    run(0.4);
    EXPECT_FLOAT_EQ(row->alpha(), 0);
    stars->fresh(2);
    EXPECT_FLOAT_EQ(row->alpha(), 1);
    EXPECT_FALSE(shownLit(1));
    EXPECT_FALSE(shownLit(2));
    auto copy = stars->litStar();
    EXPECT_FLOAT_EQ(copy->getNodeAt(0).alpha(), 0);
    EXPECT_FLOAT_EQ(copy->getNodeAt(1).alpha(), 1);
}

TEST_F(StarRowTest, AStaggeredRowFadesInStarByStar)
{
    stars->fresh(3, {.fade = 0.3, .stagger = 0.25});
    ASSERT_EQ(row->nodeCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(row->getNodeAt(i).alpha(), 0) << i;
    }
    // Star i starts its fade at i * 0.25. At 0.31 the first has finished its 0.3, the second is
    // 0.06 into its own, and the third waits until 0.5.
    run(0.31);
    EXPECT_FLOAT_EQ(row->getNodeAt(0).alpha(), 1) << "the first star is in after its fade";
    EXPECT_LT(row->getNodeAt(1).alpha(), 1) << "the second fades 0.25 s later";
    EXPECT_FLOAT_EQ(row->getNodeAt(2).alpha(), 0) << "the third has not begun";
    // This brings the time to 0.91, past the last star's end at 0.5 + 0.3 = 0.8.
    run(0.6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(row->getNodeAt(i).alpha(), 1) << i;
    }
}

}  // namespace
