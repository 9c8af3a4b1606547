/*
 * Checks how a town agent's state and facing together choose the picture it shows, and when its
 * callbacks run. The fixture loads the exploration data from the content folder, and its agent
 * helper hands that data to an agent before configuring it. The tests then turn the agent or
 * change its state by hand and step it with fixed frames, without a map. Setting a state drops the
 * callbacks registered before it, so the order of setState and registration matters throughout.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Error.h"
#include "support/Testing.h"
#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/ai/AIObject.h"
#include "units/unit0/exploration/ai/Pajaro.h"
#include "velbric/assets/AnimationManager.h"
#include "velbric/assets/Sequence.h"
#include "velbric/io/Folders.h"

namespace {

using base::make;
using units::unit0::exploration::ExplorationData;
using units::unit0::exploration::ExplorationMap;
using units::unit0::exploration::ai::AIObject;
using units::unit0::exploration::ai::Pajaro;
using units::unit0::exploration::iso::IsoObject;

constexpr double kFrame = 1.0 / 60;

/// An agent of two states: one drawn in every facing, one only facing south and played once.
class Walker : public AIObject {
public:
    void config(ExplorationMap* /*map*/, std::string_view /*prefix*/) override
    {
        // States are numbered by their place in this list: 0 is the grey flight with four facings,
        // 1 the brown one that exists facing south and plays once. The tests use these bare
        // numbers.
        create("pajaro",
               {{.name = "gris_vuela", .facings = "nsew"}, {.name = "marron_vuela", .facings = "s", .loops = 1}});
        setSpeed(2);
    }
};

class AgentsTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The folders have to be set before the data is made, since the agents' animations come
        // from that content.
        velbric::io::Folders::set(KIDORA_CONTENT_DIR, KIDORA_CONTENT_DIR);
        data = make<ExplorationData>("en");
    }
    void TearDown() override
    {
        // The data is disposed and its reference dropped while the engine is still up; the base's
        // TearDown comes last.
        data->dispose();
        data = nullptr;
        EngineTest::TearDown();
    }
    template <class T>
    base::Ref<T> agent(std::string_view prefix = {})
    {
        auto a = make<T>();
        // Data goes in before config(), which looks up the animations. The null map means nothing
        // here may rely on a place in the town.
        a->setData(data);
        a->config(nullptr, prefix);
        return a;
    }
    base::Ref<ExplorationData> data;
};

TEST_F(AgentsTest, EachFacingShowsItsOwnAnimationOrTheMirroredSouthOrNorth)
{
    auto bird = agent<Pajaro>("pajaro_gris");
    EXPECT_EQ(bird->layer(), Pajaro::kLayer);
    EXPECT_FALSE(bird->node().touchable());
    bird->setState(Pajaro::STATE_VUELA);  // Off the map: shown, but no flight is drawn.
    struct Case {
        int facing;
        const char* animation;
        float scaleX;
    };
    for (const Case& c :
         {Case{IsoObject::North, "pajaro_gris_vuela_n", 1}, Case{IsoObject::South, "pajaro_gris_vuela_s", 1},
          Case{IsoObject::East, "pajaro_gris_vuela_s", -1}, Case{IsoObject::West, "pajaro_gris_vuela_n", -1}}) {
        // The state stays as set above the loop; the turn alone must bring up the right node. East
        // reuses the south picture and west the north one, both with a horizontal scale of -1.
        bird->setView(c.facing);
        auto& node = bird->facingNode(c.facing);
        ASSERT_NE(node.sequence(), nullptr);
        ASSERT_NE(node.sequence()->animation(), nullptr);
        EXPECT_EQ(node.sequence()->animation()->id(), c.animation) << c.facing;
        EXPECT_EQ(node.scaleX(), c.scaleX) << c.facing;
        EXPECT_EQ(node.sequence()->animation()->pivotX(), 512);
        EXPECT_EQ(node.parent(), &bird->node());
        EXPECT_TRUE(bird->playing());
    }
}

TEST_F(AgentsTest, AStateMissingInAFacingIsAnErrorAndCallbacksRunOnceInTheNextStep)
{
    auto walker = agent<Walker>();
    walker->setView(IsoObject::South);
    walker->setState(1);
    try {
        walker->setView(IsoObject::East);
        FAIL() << "a state without an east picture was turned east";
    } catch (const base::Error& e) {
        // The message carries the state's number and the facing's: state 1 of Walker has no east
        // picture, and east is 2.
        EXPECT_NE(std::string(e.what()).find(": state not found - 1, view - 2"), std::string::npos) << e.what();
    }
    auto missing = make<AIObject>();
    missing->setData(data);
    EXPECT_THROW(missing->config(nullptr), base::Error);

    walker->setView(IsoObject::South);
    // State 0 has a picture in the four facings, so the agent is whole again before callbacks are
    // tried.
    walker->setState(0);
    int moved = 0, timed = 0;
    walker->onFinishMoving([&] { ++moved; });
    walker->onStateTime([&] { ++timed; }, 0);
    // A state time of 0 falls due at the first update. The second update is there to show that
    // neither callback runs twice.
    walker->update(kFrame);
    walker->update(kFrame);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(timed, 1);
    // A state set again clears every callback; a state played once ends and calls its play callback.
    walker->onFinishMoving([&] { ++moved; });
    walker->setState(1);
    int played = 0;
    walker->onFinishPlaying([&] { ++played; });
    // 120 frames of 1/60 s make two seconds, enough for the single play to end. The animation
    // manager is stepped next to the agent because the playing of frames is its work, not that of
    // the agent's update.
    for (int i = 0; i < 120; ++i) {
        walker->update(kFrame);
        velbric::assets::AnimationManager::update(kFrame);
    }
    // Still 1: the callback registered just before setState(1) was dropped with the old state.
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(walker->playing());
}

}  // namespace
