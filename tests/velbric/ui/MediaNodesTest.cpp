/*
 * Runs video textures, the webcam node, the hosted display object and the PDF viewer on a
 * simulated headless device. Each test first calls on() to create a device with the options it
 * needs, then drives time by waiting on the frame loop and checks what became visible and when.
 * Alerts are caught by a handler that records them and closes them at once, so a test can read the
 * list right after the call that raised them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "render/Container.h"
#include "render/Stage.h"
#include "support/DeviceStage.h"
#include "support/FrameLoop.h"
#include "support/MediaFiles.h"
#include "velbric/Fixtures.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/tools/Alerts.h"
#include "velbric/tools/EngineTexts.h"
#include "velbric/tools/PDFAndroid.h"
#include "velbric/ui/GpuDisplayObjectNode.h"
#include "velbric/ui/WebcamNode.h"

namespace {

using base::make;
using base::Ref;
using platform::headless::HeadlessDevice;
using velbric::assets::VideoManager;
using velbric::assets::VideoTexture;

/// A texture node as far as a video texture sees it: it takes textures and is shown or hidden.
class Screen : public fixtures::Box, public velbric::assets::TextureHolder {
public:
    // Only the address is kept, for comparison; the reference is dropped on return, so these
    // pointers must not be followed after the video lets its textures go.
    void setTexture(Ref<render::Texture> texture) override { textures.push_back(texture.get()); }
    std::vector<render::Texture*> textures;
};

// Tests share the media folder, the frame loop and the alert list of this fixture, but the device
// appears only when on() is called, because its profile and camera differ from test to test.
class MediaNodesTest : public testing_support::DeviceStageOn<fixtures::StageTest> {
protected:
    testing_support::MediaFolder media;
    testing_support::FrameLoop loop;
    std::vector<velbric::tools::Alerts::Alert> alerts;

    // May be called again in the same test to swap the device, as the webcam test does. Drawing is
    // not needed here, so GL is turned off whatever the options say.
    void on(HeadlessDevice::Options options = {})
    {
        options.gl = false;
        makeDevice(options);
        velbric::tools::Alerts::setShow([this](const velbric::tools::Alerts::Alert& a, const base::Task& close) {
            alerts.push_back(a);
            // Closing straight away stands for the user's tap and keeps no alert open between
            // steps.
            close();
        });
    }
    void TearDown() override
    {
        // Videos and animations are stopped while the device they run on still exists; the base
        // class takes that down last.
        VideoManager::reset();
        velbric::animator::AnimatorManager::stop();
        velbric::tools::Alerts::setShow(nullptr);
        DeviceStageOn::TearDown();
    }
    // The clip is 64 x 48 whatever size is asked for. The width and height given to the texture
    // are those a scene file would state, so a test can tell which of the two sizes the texture
    // follows.
    Ref<VideoTexture> videoTexture(int width, int height)
    {
        const std::string clip = media.make(
            "clip.mp4", "-f lavfi -i \"testsrc2=s=64x48:r=30:d=2\" -c:v libx264 -preset ultrafast -pix_fmt yuv420p");
        return make<VideoTexture>(
            "menu_bg", "", velbric::assets::VideoLocales{{"en", {clip, width, height, 30, 2.0, std::nullopt}}}, "en");
    }
};

TEST_F(MediaNodesTest, ADesktopVideoTextureHasTheSceneFilesSizeAndShowsItsContainerWithItsFirstPicture)
{
    // Not rounded up to powers of two, which held a third more (960 x 540 in 1024 x 1024, twice).
    on();
    struct Case {
        int width, height, textureWidth, textureHeight;
    };
    // The first size has no side that is a power of two, the second has one; both must come
    // through unchanged.
    for (const Case& c : {Case{960, 540, 960, 540}, Case{1024, 480, 1024, 480}}) {
        auto video = videoTexture(c.width, c.height);
        EXPECT_TRUE(video->software());
        video->play(-1);
        // The texture exists as soon as playing starts, before a picture has been decoded into it.
        ASSERT_NE(video->texture(), nullptr);
        EXPECT_EQ(video->texture()->base().nativeWidth(), c.textureWidth);
        EXPECT_EQ(video->texture()->base().nativeHeight(), c.textureHeight);
        EXPECT_FLOAT_EQ(video->subtexture()->width(), static_cast<float>(c.width));
        auto screen = make<Screen>();
        scene->addNode(screen);
        video->setContainer(screen.get());
        EXPECT_FALSE(screen->visible()) << "nothing to show before the first picture";
        EXPECT_TRUE(screen->textures.empty());
        // Half a second at 30 pictures a second leaves ample room for the first one.
        device->wait(loop, 0.5);
        EXPECT_TRUE(screen->visible());
        // The holder is first cleared and then given the video's subtexture, each once, however
        // many pictures arrived during the wait.
        EXPECT_EQ(screen->textures, (std::vector<render::Texture*>{nullptr, video->subtexture()}));
        video->stop(true);
        EXPECT_EQ(video->texture(), nullptr) << "a detach disposes the textures";
    }
}

TEST_F(MediaNodesTest, OnAndroidTheContainerShowsATenthOfASecondAfterThePicture)
{
    on({.profile = platform::Profile::Android});
    auto video = videoTexture(64, 48);
    video->play(-1);
    auto screen = make<Screen>();
    scene->addNode(screen);
    video->setContainer(screen.get());
    EXPECT_FALSE(screen->visible());
    // One frame is enough for the picture to be ready but not for the delay to run out; the 0.12 s
    // waited next carries it past the tenth of a second.
    device->wait(loop, 1.0 / 60);
    ASSERT_NE(video->texture(), nullptr);
    EXPECT_TRUE(video->textureReady());
    EXPECT_FALSE(screen->visible());
    device->wait(loop, 0.12);
    EXPECT_TRUE(screen->visible());

    // Back from the background, the stale picture hides for half a second.
    VideoManager::pauseFromGameActivation(true);
    // Pausing and resuming in a row stands for a trip to the background. The wait of 0.55 s lies
    // just beyond the half second the container stays hidden.
    VideoManager::pauseFromGameActivation(false);
    EXPECT_FALSE(screen->visible());
    device->wait(loop, 0.55);
    EXPECT_TRUE(screen->visible());
}

TEST_F(MediaNodesTest, TheWebcamShowsTheFrontCameraMirroredAndWarnsWithoutOne)
{
    on();
    auto cam = make<velbric::ui::WebcamNode>();
    scene->addNode(cam);
    cam->start("front", 120, 90);
    EXPECT_TRUE(cam->hasCamera());
    EXPECT_TRUE(alerts.empty());
    device->wait(loop, 0.2);
    const auto shot = cam->snapshot();
    ASSERT_EQ(shot->width(), 120);
    ASSERT_EQ(shot->height(), 90);
    // Column 2 is near the left edge and row 45 is half of the 90 rows, well inside the band.
    EXPECT_EQ(shot->pixel(2, 45), 0xFF9650C8U) << "the purple right band, mirrored to the left";

    cam->swap();
    EXPECT_EQ(cam->position(), "back");
    EXPECT_FALSE(cam->hasCamera()) << "the simulated device has only a front camera";
    EXPECT_TRUE(alerts.empty()) << "no warning for the back camera";

    cam->dispose();  // Before its device goes.
    on({.camera = false});
    // This node is never added to the scene: the warning comes from start() itself.
    auto none = make<velbric::ui::WebcamNode>();
    none->start("front", 100, 100);
    // The list was still empty after the swap to the back camera, so this single alert belongs to
    // the missing front camera.
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0].id, 400);
    EXPECT_EQ(alerts[0].title, "Warning!");
    EXPECT_EQ(alerts[0].message, "A front camera is required for this activity");
    EXPECT_EQ(none->snapshot()->pixel(0, 0), 0U) << "transparent black without a camera";
}

TEST_F(MediaNodesTest, AHostedDisplayObjectIsReplacedWithoutBeingDestroyed)
{
    on();
    auto first = make<render::Container>();
    auto node = make<velbric::ui::GpuDisplayObjectNode>(first);
    scene->addNode(node);
    ASSERT_EQ(node->getGpu()->numChildren(), 1);
    auto second = make<render::Container>();
    // Replacing hands the first object back alive, so whoever made it has to dispose it; the one
    // hosted when the node is disposed goes with the node.
    node->setDisplayObject(second);
    EXPECT_EQ(node->getGpu()->numChildren(), 1);
    EXPECT_EQ(&node->getGpu()->getChildAt(0), second.get());
    EXPECT_FALSE(first->disposed());
    node->dispose();
    EXPECT_TRUE(second->disposed()) << "the node owns what it hosts";
}

TEST_F(MediaNodesTest, ThePdfViewerLaysTheDocumentOutBelowTheBandOrSaysItCannot)
{
    on({.profile = platform::Profile::Android});
    auto viewer = make<velbric::tools::PDFAndroid>();
    viewer->ClosePDf();  // Nothing open: nothing happens.
    // No reader has been provided to the device yet, so the viewer answers with an alert and stays
    // closed.
    viewer->readPDF("kidora.pdf", 1280, 800);
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0].id, 11000);
    EXPECT_EQ(alerts[0].title, "Error");
    EXPECT_EQ(alerts[0].message, velbric::tools::EngineTexts::notAvailable());
    EXPECT_FALSE(viewer->open());

    // A device with a reader.
    struct Reader : platform::ExtensionContext {
        std::vector<std::string> calls;
        nlohmann::json call(std::string_view name, const platform::ExtensionCall& call) override
        {
            // Each call is kept as its name, a blank and its arguments as JSON, which is the form
            // the expectations below compare with.
            calls.push_back(std::string(name) + " " + call.arguments.dump());
            // The viewer asks this before opening; every other call gets a null answer.
            return name == "isSupported" ? nlohmann::json(true) : nlohmann::json();
        }
        void loaded() { status("loadComplete", ""); }
    };
    auto reader = make<Reader>();
    // The factory returns the same reader each time, so the test can inspect the one the viewer
    // talks to.
    device->media().extensions().provide(velbric::tools::PDFAndroid::kExtensionId, [reader] { return reader; });
    viewer->readPDF("kidora.pdf", 1280, 800);
    EXPECT_TRUE(viewer->open());
    // The viewport is set in answer to this status, not by readPDF() itself. The band takes the
    // top 150, which leaves 800 - 150 = 650 for the document.
    reader->loaded();
    EXPECT_EQ(reader->calls.back(), "setViewport [0,150,1280.0,650.0]");
    viewer->ClosePDf();
    EXPECT_EQ(reader->calls.back(), "destroy []");
    EXPECT_FALSE(viewer->open());
}

}  // namespace
