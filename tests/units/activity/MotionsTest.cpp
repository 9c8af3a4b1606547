/*
 * Checks the thirteen movement animations twice over: first as table entries, by tag, sequence,
 * state order and length of one pass, then as nodes playing on a stage. Both tests walk kMotions,
 * whose order is also the index into the sequence table, so a motion's place in that array is part
 * of the check. Waving is the exception in both, with its loop at state 1 where the others have it
 * at state 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/drive/Png.h"
#include "base/Ref.h"
#include "support/SceneTables.h"
#include "units/support/KitStage.h"
#include "units/unit1/activity/ActivityData.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using units::unit1::activity::ActivityData;

using Motions = kit_testing::KitStage;

/// The thirteen motions in the order of the activity's tables.
constexpr std::array<std::string_view, 13> kMotions{"catching", "clapping", "climbing", "crawling", "dancing",
                                                    "hopping",  "kicking",  "marching", "running",  "swimming",
                                                    "tossing",  "walking",  "waving"};

TEST_F(Motions, EveryMotionIsGettingReadyOneRepetitionAndDoneInTheStateOrderThePracticeDrivesBy)
{
    auto data = base::make<testing_support::OpenTables<ActivityData>>();
    // Fourteen tags for thirteen motions: place 0 isn't a motion, so motion `m` has sequence `m`
    // but tag `m + 1`. Waving, the last, is sequence 12 and tag 13.
    ASSERT_EQ(data->_tags.size(), 14u);
    EXPECT_EQ(data->tag_button_go(), "button_go");
    EXPECT_EQ(data->tag_waving(), std::string(ActivityData::TAG_WAVING));
    EXPECT_EQ(data->_tags.at(13), "waving");
    ASSERT_EQ(data->_sequences.size(), kMotions.size());
    EXPECT_EQ(ActivityData::ATLAS_LEVEL_SELECTOR, 9);
    EXPECT_EQ(ActivityData::ATLAS_WELCOME_SCREEN, 16);
    // Waving alone stands in, loop, out; its three states are one wave, so either order shows it.
    EXPECT_EQ(ActivityData::SEQUENCE_WAVING_STATE_IN, 0);
    EXPECT_EQ(ActivityData::SEQUENCE_WAVING_STATE_LOOP, 1);
    EXPECT_EQ(ActivityData::SEQUENCE_CATCHING_STATE_IN, 2);
    EXPECT_EQ(ActivityData::SEQUENCE_WALKING_STATE_LOOP, 0);
    EXPECT_EQ(ActivityData::SEQUENCE_WALKING_STATE_OUT, 1);

    for (std::size_t m = 0; m < kMotions.size(); ++m) {
        const std::string motion(kMotions[m]);
        SCOPED_TRACE(motion);
        EXPECT_EQ(data->_tags.at(m + 1), motion);
        auto sequence = base::cast<velbric::assets::Sequence>(data->getSequence(static_cast<std::int32_t>(m)));
        ASSERT_TRUE(sequence);
        EXPECT_EQ(sequence->id(), motion);
        const auto& states = sequence->states();
        ASSERT_EQ(states.size(), 3u);
        const std::size_t loop = motion == "waving" ? 1 : 0;
        const auto& pass = *states.at(loop)->animations().at(0);
        // One pass of the motion is one repetition a child can follow: half a second to two.
        const double seconds = pass.frameCount() / (12.0 * pass.speed());
        // At speed 1 a pass runs at 12 frames a second, so the least count of 6 frames takes 0.5 s
        // and 24 frames take the longest 2 s.
        EXPECT_GE(pass.frameCount(), 6);
        EXPECT_GE(seconds, 0.5);
        EXPECT_LE(seconds, 2.0);
        if (motion != "waving") {
            EXPECT_EQ(states.at(2)->id(), "in");
            EXPECT_EQ(states.at(1)->id(), "out");
            EXPECT_EQ(pass.id(), "animation_" + motion + "_loop");
        }
    }
    data->dispose();
}

TEST_F(Motions, EachLoopPlaysFromItsOwnAtlasAndMovesThroughItsPass)
{
    // Four Mippos a quarter of a pass apart, so that one picture shows the whole repetition.
    auto data = base::make<ActivityData>();
    for (std::size_t m = 0; m < kMotions.size(); ++m) {
        const std::string motion(kMotions[m]);
        SCOPED_TRACE(motion);
        auto atlas = data->getAtlasById(motion);
        ASSERT_TRUE(atlas);
        // The atlas is loaded before its nodes are made and unloaded after they leave the scene,
        // so that no node on the stage has to draw from an unloaded one.
        atlas->loadResources();
        const std::int32_t loop = motion == "waving" ? 1 : 0;
        std::vector<base::Ref<velbric::ui::SequenceNode>> quarters;
        double seconds = 0;
        for (int i = 0; i < 4; ++i) {
            auto node = base::make<velbric::ui::SequenceNode>(
                base::cast<velbric::assets::Sequence>(data->getSequence(static_cast<std::int32_t>(m))));
            // Nodes are placed from right to left: the first at 128 + 768 = 896, the last at 128.
            // By the end of the loop the first has played a whole pass and the last a quarter.
            node->setPosition(128 + 256 * static_cast<float>(3 - i), 600);
            node->setScale(0.75F);
            scene->addNode(node);
            node->setState(loop, -1);
            const auto& pass = *node->state()->animations().at(0);
            seconds = pass.frameCount() / (12.0 * pass.speed());
            EXPECT_GT(node->getBounds().height, 150.0F);  // Mippo is drawn, not an empty frame (crawling is low)
            quarters.push_back(node);
            run(seconds / 4);
        }
        // A repetition moves: the quarters do not all show one frame.
        std::set<const void*> frames;
        // Frames are compared by address, so nodes showing the same frame count once and a frozen
        // loop would give a set of one.
        for (const auto& q : quarters) {
            frames.insert(q->state()->animations().at(0)->frame().get());
        }
        EXPECT_GT(frames.size(), 1u);
        // Pictures are drawn and written only where the variable names a folder; the checks above
        // don't depend on it.
        if (const char* dir = std::getenv("KIDORA_SHOTS")) {
            game->drawNow();
            app::drive::writePng(device->display().readPixels(),
                                 (std::filesystem::path(dir) / ("motion_" + motion + ".png")).string());
        }
        for (auto& q : quarters) {
            scene->removeNode(*q, true);
        }
        atlas->unloadResources();
    }
    data->dispose();
}

}  // namespace
