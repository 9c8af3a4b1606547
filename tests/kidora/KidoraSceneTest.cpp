#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kidora/KidoraScene.h"
#include "support/GameStage.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"

namespace {

using base::make;
using base::Ref;
using kidora::KidoraScene;

/// Counts its hooks and tells when it is disposed.
class Probe : public KidoraScene {
    VELBRIC_NODE(Probe, "tests::Probe")
public:
    Probe() = default;
    explicit Probe(bool nativeRender) : KidoraScene(nullptr, nativeRender) {}
    int fadedIn = 0;
    bool callBase = true;
    /// Where the scene leaves for from its own arrival, as a screen that cannot start does.
    Ref<KidoraScene> leaveAsItArrives;
    using KidoraScene::addFadeImage;
    /// What the loading screen's `onLoadComplete` does in a scene that builds then.
    void arrive() { onAddedToStage(); }

protected:
    void onAddedToStage() override
    {
        if (callBase) {
            KidoraScene::onAddedToStage();
        }
        if (leaveAsItArrives) {
            gotoScene(std::exchange(leaveAsItArrives, nullptr));
        }
    }
    void onFadedIn() override { ++fadedIn; }
};

/// Has the catalogue's qualified name, which the game places from the screen's left edge.
class FullWidth : public KidoraScene {
    VELBRIC_NODE(FullWidth, "kidora.menu::Menu")
};

class Listener : public base::Object, public velbric::ui::ActionListener {
public:
    void onActionEvent(const velbric::ui::ActionEvent& /*event*/) override {}
};

class KidoraSceneTest : public testing_support::GameStage<> {
protected:
    /// The scene's white cover: its top node while a fade runs.
    static velbric::ui::ImageNode* cover(const KidoraScene& scene)
    {
        if (!scene.fading() || scene.nodeCount() == 0) {
            return nullptr;
        }
        return dynamic_cast<velbric::ui::ImageNode*>(&scene.getNodeAt(scene.nodeCount() - 1));
    }
};

TEST_F(KidoraSceneTest, ArrivesUntouchableUnderWhiteAndTakesTouchesWhenTheFadeEnds)
{
    start();
    auto scene = make<Probe>();
    EXPECT_FALSE(scene->touchable());
    game->setScene(scene);
    ASSERT_NE(cover(*scene), nullptr);
    EXPECT_FLOAT_EQ(cover(*scene)->alpha(), 1);
    run(0.25);
    EXPECT_GT(cover(*scene)->alpha(), 0.3);
    EXPECT_LT(cover(*scene)->alpha(), 0.8);
    EXPECT_FALSE(scene->touchable());
    run(0.35);
    EXPECT_FALSE(scene->fading());
    EXPECT_TRUE(scene->touchable());
    EXPECT_EQ(scene->fadedIn, 1);
    run(1);
    EXPECT_EQ(scene->fadedIn, 1);
}

TEST_F(KidoraSceneTest, LeavesThroughWhiteAndSwitchesAtSixTenthsOfASecondOfFadeTime)
{
    start();
    auto first = make<Probe>();
    game->setScene(first);
    run(0.6);
    ASSERT_TRUE(first->touchable());

    auto second = make<Probe>();
    first->gotoScene(second);
    EXPECT_FALSE(first->touchable());
    ASSERT_NE(cover(*first), nullptr);
    EXPECT_FLOAT_EQ(cover(*first)->alpha(), 0);
    run(0.55);
    EXPECT_EQ(game->scene(), first.get());
    EXPECT_FLOAT_EQ(cover(*first)->alpha(), 1);
    // The fade's own time stands still on the skipped steps (the start, the repaint at 0.5 s).
    run(0.15);
    EXPECT_EQ(game->scene(), second.get());
    EXPECT_TRUE(first->disposed());
    // The next scene comes out of white in its turn.
    ASSERT_NE(cover(*second), nullptr);
    EXPECT_FALSE(second->touchable());
    run(0.6);
    EXPECT_TRUE(second->touchable());
    EXPECT_EQ(second->fadedIn, 1);
}

TEST_F(KidoraSceneTest, AGotoSceneWhileAFadeRunsIsIgnoredAndItsTargetReleased)
{
    start();
    auto scene = make<Probe>();
    game->setScene(scene);
    run(0.2);
    auto early = make<Probe>();
    scene->gotoScene(early);  // During the arrival fade.
    EXPECT_TRUE(early->disposed());
    run(0.4);
    EXPECT_EQ(game->scene(), scene.get());
    EXPECT_TRUE(scene->touchable());  // The arrival still ends as it would have.

    auto first = make<Probe>();
    auto second = make<Probe>();
    scene->gotoScene(first);
    scene->gotoScene(second);  // Same frame.
    run(0.7);
    EXPECT_EQ(game->scene(), first.get());
    EXPECT_TRUE(second->disposed());
    EXPECT_FALSE(scene->touchable());
}

/// A scene asks for its leave as it comes on stage, before its cover has begun to clear: nothing
/// of it has shown, so the leave takes the arrival's place. The white stays whole to the switch.
TEST_F(KidoraSceneTest, ALeaveAskedForAsTheSceneArrivesTakesTheArrivalsPlaceInWhite)
{
    start();
    auto scene = make<Probe>();
    auto next = make<Probe>();
    scene->leaveAsItArrives = next;
    game->setScene(scene);
    for (int step = 0; step < 5; ++step) {
        ASSERT_NE(cover(*scene), nullptr);
        EXPECT_FLOAT_EQ(cover(*scene)->alpha(), 1) << "at " << step / 10.0 << " s";
        EXPECT_FALSE(scene->touchable());
        run(0.1);
    }
    run(0.2);
    EXPECT_EQ(game->scene(), next.get());
    EXPECT_TRUE(scene->disposed());
    EXPECT_EQ(scene->fadedIn, 0) << "the arrival it replaced never ended";
    run(0.6);
    EXPECT_TRUE(next->touchable());
}

/// The loading screen calls the current scene's `onLoadComplete`, which builds and arrives, also
/// while the scene leaves: the leave it started still switches, as in its six tenths of a second.
TEST_F(KidoraSceneTest, AnArrivalAskedForWhileTheSceneLeavesKeepsTheLeave)
{
    start();
    auto scene = make<Probe>();
    game->setScene(scene);
    run(0.6);
    auto next = make<Probe>();
    scene->gotoScene(next);
    run(0.3);
    scene->arrive();
    EXPECT_GT(cover(*scene)->alpha(), 0.4) << "the white goes on fading in";
    run(0.4);
    EXPECT_EQ(game->scene(), next.get());
    EXPECT_EQ(scene->fadedIn, 1) << "only its own arrival";
}

TEST_F(KidoraSceneTest, ASceneThatSkipsTheBaseArrivalStaysUntouchable)
{
    start();
    auto scene = make<Probe>();
    scene->callBase = false;
    game->setScene(scene);
    run(1);
    EXPECT_FALSE(scene->touchable());
    EXPECT_EQ(scene->fadedIn, 0);
}

TEST_F(KidoraSceneTest, AnEarlyCoverIsTheOneThatFadesOut)
{
    start();
    auto scene = make<Probe>();
    auto& early = scene->addFadeImage();
    scene->addNode(make<velbric::ui::ImageNode>());  // Added after the cover: lies above it.
    game->setScene(scene);
    EXPECT_EQ(cover(*scene), &early);  // Brought back to the top.
    run(0.6);
    EXPECT_FALSE(scene->fading());
    EXPECT_EQ(scene->nodeCount(), 1);
}

TEST_F(KidoraSceneTest, ANativeSceneFadesWithAWhitePictureOfTheDesignStage)
{
    start();
    auto scene = make<Probe>(true);
    game->setScene(scene);
    auto* image = cover(*scene);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->bitmapData());
    EXPECT_EQ(image->bitmapData()->width(), 1024);
    EXPECT_EQ(image->bitmapData()->height(), 768);
    EXPECT_EQ(image->bitmapData()->pixel(1023, 767), 0xFFFFFFFFu);
}

TEST_F(KidoraSceneTest, TheFirstListenerGivenToAButtonStays)
{
    start();
    auto scene = make<Probe>();
    auto button = make<velbric::ui::Button>();
    auto group = make<velbric::core::NodeGroup>();
    auto nested = make<velbric::ui::Button>();
    group->addNode(nested);
    scene->addNode(button);
    scene->addNode(group);
    auto one = make<Listener>();
    auto two = make<Listener>();
    scene->setButtonsListener(one.get());
    scene->setButtonsListener(two.get());
    EXPECT_EQ(button->actionListener(), one.get());
    EXPECT_EQ(nested->actionListener(), one.get());
}

struct Screen {
    int width;
    int height;
};

class KidoraSceneCoverTest : public KidoraSceneTest, public testing::WithParamInterface<Screen> {};

// The cover spans every pixel of the screen, bands included, letterboxed or full width, arriving
// and leaving.
TEST_P(KidoraSceneCoverTest, TheCoverSpansTheWholeScreen)
{
    const Screen s = GetParam();
    start(s.width, s.height);
    const auto covers = [&](const KidoraScene& scene) {
        auto* image = cover(scene);
        ASSERT_NE(image, nullptr);
        const auto b = image->getBounds();
        EXPECT_LE(b.x, 0) << scene.className();
        EXPECT_LE(b.y, 0) << scene.className();
        EXPECT_GE(b.x + b.width, static_cast<float>(s.width)) << scene.className();
        EXPECT_GE(b.y + b.height, static_cast<float>(s.height)) << scene.className();
    };
    auto boxed = make<Probe>();
    game->setScene(boxed);
    covers(*boxed);
    run(0.6);
    auto wide = make<FullWidth>();
    boxed->gotoScene(wide);
    covers(*boxed);
    run(0.7);
    ASSERT_EQ(game->scene(), wide.get());
    covers(*wide);
    run(0.6);
    auto back = make<Probe>();
    wide->gotoScene(back);
    covers(*wide);
}

INSTANTIATE_TEST_SUITE_P(Sizes, KidoraSceneCoverTest,
                         testing::Values(Screen{1024, 768}, Screen{1920, 1080}, Screen{800, 600}, Screen{1280, 800},
                                         Screen{768, 1024}, Screen{2560, 1080}));

}  // namespace
