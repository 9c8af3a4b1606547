#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/headless/HeadlessDevice.h"
#include "render/GlFixture.h"
#include "render/Stage.h"
#include "support/MediaFiles.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Capabilities.h"
#include "velbric/display/Image.h"

namespace {

using base::make;
using velbric::assets::VideoManager;

class Loop : public platform::Application {
public:
    void onEvent(const platform::Event&) override {}
    bool onFrame() override
    {
        velbric::animator::AnimatorManager::update(1.0 / 60);
        VideoManager::update(1.0 / 60);
        return false;
    }
};

class VideoPictureTest : public render_test::GlTest {
protected:
    void TearDown() override
    {
        VideoManager::reset();
        velbric::animator::AnimatorManager::stop();
        velbric::core::Capabilities::reset();
        GlTest::TearDown();
    }
};

TEST_F(VideoPictureTest, AVideoTextureShowsTheVideosPicture)
{
    testing_support::MediaFolder media;
    platform::headless::HeadlessDevice device(platform::headless::HeadlessDevice::Options{.gl = false});
    velbric::core::Capabilities::init("Linux");
    // Left half red, right half blue.
    const std::string clip =
        media.make("halves.mp4",
                   "-f lavfi -i \"color=red:s=64x64:r=30:d=1,drawbox=x=32:y=0:w=32:h=64:color=blue:t=fill\" "
                   "-c:v libx264 -preset ultrafast -qp 0 -pix_fmt yuv420p");
    auto video = make<velbric::assets::VideoTexture>(
        "v", "", velbric::assets::VideoLocales{{"en", {clip, 64, 64, 30, 1.0, std::nullopt}}}, "en");
    video->play(-1);
    Loop loop;
    device.wait(loop, 0.2);

    auto stage = make<render::Stage>(kWidth, kHeight);
    stage->setColor(0xFFFFFF);
    auto image = make<velbric::display::Image>(base::ref(video->subtexture()));
    stage->addChild(image);
    painter().renderStage(*stage);
    auto bitmap = painter().readBackBuffer(0, 0, kWidth, kHeight);
    if (const char* dir = std::getenv("KIDORA_SHOTS")) {
        bitmap->savePng(std::string(dir) + "/video-texture.png");
    }
    EXPECT_TRUE(render_test::near(bitmap->getPixel32(10, 32), 0xFFFE0000U, 12))
        << render_test::hex(bitmap->getPixel32(10, 32));
    EXPECT_TRUE(render_test::near(bitmap->getPixel32(50, 32), 0xFF0000FEU, 12))
        << render_test::hex(bitmap->getPixel32(50, 32));
}

}  // namespace
