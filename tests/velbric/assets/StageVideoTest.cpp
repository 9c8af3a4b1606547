/*
 * Plays small generated clips through the video manager in a running game and checks, by reading
 * back the drawn screen, which video holds the stage surface and where the scene covers it. The
 * fixture builds device, runtime, GPU wrapper, game and scene in the order they depend on each
 * other and releases the game before the GPU wrapper and runtime. Each test encodes its clips,
 * steps the device so that pictures arrive, then compares probe pixels whose places follow from
 * the letterboxing. The surface's current stream and the count of live textures show what a stop
 * releases.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Runtime.h"
#include "render/Bitmap.h"
#include "render/GlFixture.h"
#include "render/Painter.h"
#include "render/Texture.h"
#include "support/DeviceStage.h"
#include "support/MediaFiles.h"
#include "velbric/Fixtures.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Game.h"
#include "velbric/core/GpuWrapper.h"
#include "velbric/core/StageVideo.h"
#include "velbric/core/Viewport.h"

namespace {

using base::make;
using base::Ref;
using fixtures::Box;
using velbric::assets::Video;
using velbric::assets::VideoLocales;
using velbric::assets::VideoManager;
using velbric::core::Game;
using velbric::core::Scene;
using velbric::core::Viewport;

// The colours are 0xAARRGGBB, the order in which getPixel32() results are compared with them.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

/// The real game on the simulated device's GL context (SDL's offscreen driver), with the real
/// video manager, on a 1280 x 800 screen: the design stage is letterboxed by white bands of
/// 106 pixels.
class StageVideoTest : public testing_support::DeviceStage {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 800;

    void SetUp() override
    {
        DeviceStage::SetUp();
        makeDevice({.width = kWidth, .height = kHeight});
        runtime = std::make_unique<platform::Runtime>(*device);
        runtime->proxy().setColor(0xFFFFFF);  // As the launcher clears.
        ASSERT_TRUE(device->display().requestContext("baseline").created);
        gpu = std::make_unique<velbric::core::GpuWrapper>(*runtime, Viewport::Rect{0, 0, kWidth, kHeight});
        gpu->setStageSize(kWidth, kHeight);
        game = make<Game>();
        // The scale is the smaller of 1280 / 1024 = 1.25 and 800 / 768 = 1.042, so the stage is
        // 1066.7 pixels wide and begins at (1280 - 1066.7) / 2 = 106.7. The probe positions in the
        // tests rest on these numbers.
        viewport.emplace(1024, 768, kWidth, kHeight);
        ASSERT_TRUE(game->_init(*viewport, runtime->proxy(), *gpu, nullptr, {"en"}));
        scene = make<Scene>();
        game->setScene(scene);
        device->step(*runtime);
    }
    void TearDown() override
    {
        // Videos and animators stop before the game they run in is disposed. The pool is drained
        // while gpu and runtime still exist, since released objects may hold textures, and those
        // need the GL context to be freed.
        VideoManager::reset();
        velbric::animator::AnimatorManager::stop();
        game->dispose();
        game = nullptr;
        scene = nullptr;
        base::ReleasePool::drain();
        gpu = nullptr;
        runtime = nullptr;
        DeviceStage::TearDown();
    }

    /// A 64 x 48 clip (the design stage's shape), its left half one colour and its right half
    /// another, encoded without loss.
    std::string clip(const std::string& name, const char* left, const char* right)
    {
        // Two seconds at 30 frames a second match the 30 and 2.0 that video() declares. The
        // colours meet at x = 32, an even column, so the half-size chroma planes of yuv420p do not
        // mix them.
        return media.make(name, std::string("-f lavfi -i \"color=") + left +
                                    ":s=64x48:r=30:d=2,drawbox=x=32:y=0:w=32:h=48:color=" + right +
                                    ":t=fill\" -c:v libx264 -preset ultrafast -qp 0 -pix_fmt yuv420p");
    }
    Ref<Video> video(const std::string& file)
    {
        return make<Video>("v", "", VideoLocales{{"en", {file, 64, 48, 30, 2.0, std::nullopt}}}, "en");
    }
    void run(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            device->step(*runtime);
        }
    }
    /// The screen as the child sees it.
    Ref<render::Bitmap> screen(const std::string& name)
    {
        // Draws first, so that the back buffer holds the present state and not that of the last
        // step. A PNG is written only when the environment variable names a folder.
        game->drawNow();
        auto bitmap = game->painter()->readBackBuffer(0, 0, kWidth, kHeight);
        if (const char* dir = std::getenv("KIDORA_SHOTS")) {
            bitmap->savePng(std::string(dir) + "/" + name + ".png");
        }
        return bitmap;
    }
    struct Probe {
        const char* where;
        int x;
        int y;
        std::uint32_t argb;
    };
    void expectPixels(const render::Bitmap& bitmap, std::initializer_list<Probe> probes)
    {
        for (const Probe& p : probes) {
            const std::uint32_t got = bitmap.getPixel32(p.x, p.y);
            // The tolerance leaves room for rounding in the conversion from YUV. The five test
            // colours differ from one another by 255 in at least one channel, so it cannot confuse
            // them.
            EXPECT_TRUE(render_test::near(got, p.argb, 12))
                << p.where << " (" << p.x << ", " << p.y << ") is " << render_test::hex(got) << ", expected "
                << render_test::hex(p.argb);
        }
    }

    testing_support::MediaFolder media;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<velbric::core::GpuWrapper> gpu;
    std::optional<Viewport> viewport;
    Ref<Game> game;
    Ref<Scene> scene;
};

TEST_F(StageVideoTest, AFullScreenVideoShowsUnderTheSceneWhereItDrawsNothing)
{
    auto box = make<Box>(200.0f, 200.0f);  // Design units: 208 screen pixels from the stage's corner.
    box->color = 0xFF00FF00;
    scene->addNode(box);
    // Counted with the box in place but before the video exists, so the equal count after the stop
    // shows that the video left no texture behind.
    const int textures = render::Texture::liveTextures();

    auto v = video(clip("halves.mp4", "red", "blue"));
    v->play(-1);
    run(10);
    EXPECT_TRUE(game->stageVideo().showing());
    EXPECT_EQ(game->stageVideo().viewPort(), (Viewport::Rect{0, 0, kWidth, kHeight}));
    // The picture fills the letterboxed design stage, 107 to 1173, and the bands cover the rest.
    expectPixels(*screen("stage-video"), {
                                             {"left band", 50, 400, kWhite},
                                             {"right band", 1230, 400, kWhite},
                                             {"the scene's box", 200, 100, kGreen},
                                             {"left half, beside the box", 400, 100, kRed},
                                             {"left half, below the box", 200, 700, kRed},
                                             {"right half", 1000, 400, kBlue},
                                             {"right half, bottom corner", 1165, 790, kBlue},
                                         });

    // Stopped with its stream released, the surface is empty and holds no texture.
    v->stop(true);
    run(1);
    EXPECT_FALSE(game->stageVideo().showing());
    EXPECT_EQ(game->stageVideo().stream(), nullptr);
    EXPECT_EQ(render::Texture::liveTextures(), textures);
    // With the video gone, the white clear colour shows through wherever the scene draws nothing.
    expectPixels(*screen("stage-video-stopped"),
                 {{"where the video was", 400, 400, kWhite}, {"the scene's box", 200, 100, kGreen}});
}

TEST_F(StageVideoTest, TheLatestVideoTakesTheSurfaceAndAnEarlierOneDoesNotEmptyIt)
{
    auto first = video(clip("first.mp4", "red", "blue"));
    // In ffmpeg "lime" is the full 00FF00 that kGreen expects; its "green" is the darker 008000.
    auto second = video(clip("second.mp4", "lime", "yellow"));
    first->play(-1);
    run(5);
    second->play(-1);
    run(5);
    expectPixels(*screen("stage-video-second"), {{"left half", 400, 400, kGreen}, {"right half", 1000, 400, kYellow}});

    first->stop(true);  // No longer on the surface: it leaves the second alone.
    run(2);
    EXPECT_EQ(game->stageVideo().stream(), second->stream());
    expectPixels(*screen("stage-video-second-alone"), {{"left half", 400, 400, kGreen}});

    // A video in software mode (a video texture on a desktop) shows through its node instead.
    auto texture = make<velbric::assets::VideoTexture>(
        "t", "", VideoLocales{{"en", {clip("texture.mp4", "blue", "red"), 64, 48, 30, 2.0, std::nullopt}}}, "en");
    // This clip is blue on the left, so if it took the surface the probe at (400, 400) would turn
    // from green to blue. Its node is not in the scene, so it covers nothing either.
    texture->play(-1);
    run(5);
    EXPECT_EQ(game->stageVideo().stream(), second->stream());
    expectPixels(*screen("stage-video-with-texture"), {{"left half", 400, 400, kGreen}});
}

}  // namespace
