#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kidora/Kidora.h"
#include "kidora/KidoraScene.h"
#include "kidora/LoadingScreen.h"
#include "kidora/SplashData.h"
#include "kidora/SplashScene.h"
#include "kidora/menu/UnitInstaller.h"
#include "platform/Events.h"
#include "support/GameStage.h"
#include "tween/Juggler.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace {

using base::make;
using kidora::Kidora;
using kidora::LoadingScreen;

/// A scene that loads the splash's three atlases behind the loading screen, and notes what it
/// sees when the screen hands it over.
class Loader : public kidora::KidoraScene {
    VELBRIC_NODE(Loader, "tests::Loader")
public:
    Loader() : KidoraScene(make<kidora::SplashData>()) {}
    bool useFadeIn = true;
    int completed = 0;
    int touches = 0;
    /// Added at the completion, above the splash's picture.
    std::vector<base::Ref<velbric::ui::Button>> buttons;
    LoadingScreen::Stage stageAtCompletion = LoadingScreen::Stage::Done;
    void onLoadComplete() override
    {
        ++completed;
        stageAtCompletion = Kidora::instance()->loadingScreen()->stage();
        addNode(sceneData<kidora::SplashData>()->layout_splash());
        for (const auto& button : buttons) {
            addNode(button);
        }
    }
    void onTouchEvent(velbric::core::TouchEvent& /*event*/) override { ++touches; }

protected:
    void onAddedToStage() override
    {
        KidoraScene::onAddedToStage();
        setTouchListener(this);
        Kidora::instance()->loadResourcesAsynchronously(*sceneData(), nullptr, useFadeIn);
    }
};

class KidoraTest : public testing_support::GameStage<Kidora> {
protected:
    void prepare(Kidora& made) override
    {
        // The catalogue that follows the splash reads the units' states from the installer.
        made.setInstaller(make<kidora::menu::UnitInstaller>(kidora::menu::UnitInstaller::Options{
            .storageFolder = device->storage().storageFolder(), .contentServer = "file:///nowhere"}));
        if (!settings.empty()) {
            std::ofstream out(std::filesystem::path(device->storage().storageFolder()) / "kidora.config",
                              std::ios::binary);
            out.write(settings.data(), static_cast<std::streamsize>(settings.size()));
        }
    }
    void tap(float x, float y)
    {
        for (const auto phase : {platform::TouchPhase::Began, platform::TouchPhase::Ended}) {
            device->post(platform::TouchEvent{.id = 0, .phase = phase, .x = x, .y = y});
            step();
        }
    }
    void tapOn(const velbric::core::Node& node)
    {
        const auto bounds = node.getBounds();
        tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }
    std::string settings;
};

/// The tags of the buttons clicked, in turn.
class Clicks : public base::Object, public velbric::ui::ActionListener {
public:
    void onActionEvent(const velbric::ui::ActionEvent& event) override { tags.emplace_back(event.button()->tag()); }
    std::vector<std::string> tags;
};

TEST_F(KidoraTest, StartsOnTheSplashInTheSavedLanguageWithMusicAsSaved)
{
    settings = std::string(
        "\x00\x02"
        "es"
        "\x00",
        5);
    start(1024, 768, "en");
    EXPECT_EQ(game->locale(), "es") << "the saved language wins over the device's";
    EXPECT_TRUE(velbric::assets::AudioManager::isMuted(velbric::assets::AudioType::MUSIC));
    EXPECT_FALSE(velbric::assets::AudioManager::isMuted(velbric::assets::AudioType::VOICE));
    ASSERT_NE(game->scene(), nullptr);
    EXPECT_EQ(game->scene()->className(), "kidora::SplashScene");
    run(0.9);
    EXPECT_EQ(game->scene()->className(), "kidora::SplashScene");
    run(0.2);
    EXPECT_EQ(game->scene()->className(), "kidora.menu::Menu") << "the catalogue follows after a second";
    velbric::assets::AudioManager::mute(false, velbric::assets::AudioType::MUSIC);
}

struct Screen {
    int width;
    int height;
};

class SplashSizesTest : public KidoraTest, public testing::WithParamInterface<Screen> {};

// The cast and the name stand in the middle of the screen, and the sky reaches every edge.
TEST_P(SplashSizesTest, ThePictureIsCentredAndTheSkyCoversTheScreen)
{
    const Screen s = GetParam();
    start(s.width, s.height);
    auto* splash = dynamic_cast<kidora::SplashScene*>(game->scene());
    ASSERT_NE(splash, nullptr);
    const auto& picture = *splash->picture();
    // The middle of the 1024 x 768 picture on the screen's middle pixel, in both directions.
    const auto middle = picture.localToGlobal({512, 384});
    EXPECT_NEAR(middle.x, s.width / 2.0, 0.5);
    EXPECT_NEAR(middle.y, s.height / 2.0, 0.5);
    const auto cast = picture.getNodeAt(5).getBounds();  // Mippo stands on the picture's bottom.
    EXPECT_LE(cast.y + cast.height, static_cast<float>(s.height));
    const auto sky = picture.getNodeAt(0).getBounds();
    EXPECT_LE(sky.x, 0);
    EXPECT_LE(sky.y, 0);
    EXPECT_GE(sky.x + sky.width, static_cast<float>(s.width));
    EXPECT_GE(sky.y + sky.height, static_cast<float>(s.height));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SplashSizesTest,
                         testing::Values(Screen{1024, 768}, Screen{1920, 1080}, Screen{800, 600}, Screen{768, 1024},
                                         Screen{2560, 1080}));

TEST_F(KidoraTest, TheLoadingScreenLightsItsDotsThenHandsTheSceneOverOnWhite)
{
    start(1280, 800);
    auto scene = make<Loader>();
    game->setScene(scene);
    ASSERT_TRUE(game->loading());
    LoadingScreen& screen = *game->loadingScreen();
    EXPECT_EQ(screen.stage(), LoadingScreen::Stage::FadingIn);

    // Three atlases: the dots light 1, 3, then 5 as each starts loading; none goes out. Nothing
    // reaches the scene while the screen is up.
    std::vector<int> lit{0};
    bool tapped = false;
    for (int frames = 0; scene->completed == 0 && frames < 600; ++frames) {
        step();
        if (const LoadingScreen* up = game->loadingScreen()) {
            if (up->stage() == LoadingScreen::Stage::Loading && up->litDots() != lit.back()) {
                lit.push_back(up->litDots());
            }
            if (!tapped && up->stage() == LoadingScreen::Stage::Whitening) {
                tapped = true;
                tap(640, 400);
            }
        }
    }
    EXPECT_TRUE(tapped);
    EXPECT_EQ(scene->touches, 0);
    // Two 10 ms ticks may fall between two frames, so a frame can skip a step of the count.
    EXPECT_TRUE(std::is_sorted(lit.begin(), lit.end())) << testing::PrintToString(lit);
    EXPECT_EQ(lit.back(), 5);
    EXPECT_EQ(scene->completed, 1);
    EXPECT_EQ(scene->stageAtCompletion, LoadingScreen::Stage::Clearing) << "the scene builds itself on white";
    run(0.9);
    EXPECT_FALSE(game->loading()) << "the white has faded and the screen is gone";
    EXPECT_EQ(scene->completed, 1);
    tap(640, 400);
    EXPECT_GT(scene->touches, 0);
}

TEST_F(KidoraTest, DotKLightsOnceKFifthsOfTheAssetsHaveStarted)
{
    start();
    auto screen = make<LoadingScreen>(*game, nullptr, base::Task());
    struct Case {
        double progress;
        int lit;
    };
    // With three assets the count goes 1, 3, 5; with four 1, 2, 3, 5; a dot never goes out.
    for (const Case c : {Case{0, 0}, Case{0.19, 0}, Case{0.2, 1}, Case{1.0 / 3, 1}, Case{0.5, 2}, Case{0.3, 2},
                         Case{2.0 / 3, 3}, Case{0.75, 3}, Case{0.99, 4}, Case{1, 5}}) {
        velbric::core::SceneDataEvent event(velbric::core::SceneDataEvent::PROGRESS, c.progress);
        screen->onSceneEvent(event);
        EXPECT_EQ(screen->litDots(), c.lit) << c.progress;
    }
    screen->dispose();
}

TEST_F(KidoraTest, WithoutTheFadeInLoadingStartsAtOnceAndOneScreenIsUpAtATime)
{
    start();
    auto scene = make<Loader>();
    scene->useFadeIn = false;
    game->setScene(scene);
    ASSERT_TRUE(game->loading());
    EXPECT_EQ(game->loadingScreen()->stage(), LoadingScreen::Stage::Loading);
    EXPECT_THROW(game->loadResourcesAsynchronously(*scene->sceneData()), base::Error);
    run(3);
    EXPECT_EQ(scene->completed, 1);
    EXPECT_FALSE(game->loading());
}

TEST_F(KidoraTest, ALoadingScreenLeavesWithItsSceneAndTheNextSceneLoadsBehindItsOwn)
{
    start();
    for (const bool fadeIn : {true, false}) {
        auto first = make<Loader>();
        first->useFadeIn = fadeIn;
        game->setScene(first);
        ASSERT_TRUE(game->loading());
        step();
        // Replaced mid-load: the first scene's screen goes with it instead of refusing the next.
        auto next = make<Loader>();
        game->setScene(next);
        ASSERT_TRUE(game->loading());
        run(4);
        EXPECT_EQ(first->completed, 0) << fadeIn;
        EXPECT_EQ(next->completed, 1) << fadeIn;
        EXPECT_FALSE(game->loading()) << fadeIn;
    }
}

// The scene is built and shown under the clearing white: its corner buttons take their taps
// from the first frame, as they would without the white; the rest of the scene waits for it.
TEST_F(KidoraTest, UnderTheClearingWhiteOnlyTheSceneCornerButtonsTakeTaps)
{
    struct Case {
        const char* tag;
        bool enabled;
        bool takesTapUnderWhite;
    };
    const std::vector<Case> cases{
        {"common_skip", true, true},   {"common_back", true, true}, {"common_home", true, true},
        {"common_help", false, false}, {"level_1", true, false},
    };
    start(1280, 800);
    auto clicks = make<Clicks>();
    auto scene = make<Loader>();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto button = velbric::ui::Button::createPlainButton(150, 150);
        button->setTag(cases[i].tag);
        button->setEnabled(cases[i].enabled);
        button->setPosition(100 + 180 * static_cast<float>(i), 300);
        button->setActionListener(clicks.get());
        scene->buttons.push_back(button);
    }
    game->setScene(scene);
    for (int frames = 0; scene->completed == 0 && frames < 600; ++frames) {
        step();
    }
    ASSERT_EQ(scene->completed, 1);
    ASSERT_EQ(game->loadingScreen()->stage(), LoadingScreen::Stage::Clearing);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        tapOn(*scene->buttons[i]);
        if (cases[i].takesTapUnderWhite) {
            expected.emplace_back(cases[i].tag);
        }
    }
    ASSERT_TRUE(game->loading()) << "the taps fell in the white's time";
    EXPECT_EQ(clicks->tags, expected);
    EXPECT_EQ(scene->touches, 0) << "nothing else of the scene heard them";
    // What a skip or a back does often stops all the scene's tweens: the white clears all the same.
    tween::killAll();
    run(0.9);
    ASSERT_FALSE(game->loading()) << "the white has cleared and the screen has gone";
    tapOn(*scene->buttons.back());
    expected.emplace_back(cases.back().tag);
    EXPECT_EQ(clicks->tags, expected) << "once the white has gone every button takes its taps";
}

}  // namespace
