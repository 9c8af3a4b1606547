/*
 * Checks how the full-screen, package and camera bridges behave on simulated headless devices with
 * different profiles. Each test chooses its platform through on(), which replaces the device, and
 * then calls the static bridge or makes its bridge objects. Package replies and camera updates
 * arrive later, so those tests add their listeners first, let the device pump or wait, and then
 * look at what was collected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/headless/HeadlessDevice.h"
#include "support/MediaFiles.h"
#include "support/Testing.h"
#include "velbric/extensions/camauthorization/CamAuthorization.h"
#include "velbric/extensions/camrecorder/CamRecorder.h"
#include "velbric/extensions/fullscreen/HostAndroidUtils.h"
#include "velbric/extensions/fullscreen/data/HostAndroidUtilsUIFlags.h"
#include "velbric/extensions/packagemanager/PackageManager.h"

namespace {

using base::make;
using platform::Profile;
using platform::headless::HeadlessDevice;
using velbric::extensions::camauthorization::CamAuthorization;
using velbric::extensions::camrecorder::CamRecorder;
using velbric::extensions::fullscreen::HostAndroidUtils;
using velbric::extensions::packagemanager::PackageManager;
using velbric::extensions::packagemanager::PackageManagerEvent;

class BridgesTest : public testing_support::EngineTest {
protected:
    std::unique_ptr<HeadlessDevice> device;
    // Switches the platform in the middle of a test. The static full-screen bridge is disposed
    // first, so that nothing it holds from the previous device carries over to the next profile.
    void on(Profile profile, bool camera = true)
    {
        HostAndroidUtils::dispose();
        // Destroys the old device before the new one is built. The assignment below alone would
        // construct the second device while the first still existed.
        device.reset();
        device = std::make_unique<HeadlessDevice>(
            HeadlessDevice::Options{.profile = profile, .width = 1280, .height = 800, .gl = false, .camera = camera});
    }
    void TearDown() override
    {
        HostAndroidUtils::dispose();
        EngineTest::TearDown();
    }
};

TEST_F(BridgesTest, TheFullScreenBridgeAnswersOnAndroidAndIsInertElsewhere)
{
    on(Profile::Desktop);
    EXPECT_FALSE(HostAndroidUtils::isSupported());
    EXPECT_EQ(HostAndroidUtils::screenWidth(), 0);
    EXPECT_EQ(HostAndroidUtils::screenHeight(), 0);
    EXPECT_EQ(HostAndroidUtils::supportedUIFlags(), std::vector<std::int32_t>{});
    EXPECT_FALSE(HostAndroidUtils::displayMetrics());
    EXPECT_FALSE(HostAndroidUtils::isImmersiveFullScreenSupported());
    EXPECT_FALSE(HostAndroidUtils::isStatusBarColorSupported());
    // The same value that IMMERSIVE has at the end of this test; on a desktop the call must simply
    // return.
    HostAndroidUtils::setUIVisibility(5638);
    EXPECT_NO_THROW(HostAndroidUtils::setStatusBarColor(""));
    EXPECT_EQ(HostAndroidUtils::version(), "1.0.0");
    // The static calls work on a desktop, yet making an instance throws.
    EXPECT_THROW(HostAndroidUtils(), base::Error);

    on(Profile::Android);
    EXPECT_TRUE(HostAndroidUtils::isSupported());
    EXPECT_TRUE(HostAndroidUtils::isImmersiveFullScreenSupported());
    EXPECT_EQ(HostAndroidUtils::screenWidth(), 1280);
    EXPECT_EQ(HostAndroidUtils::screenHeight(), 800);
    // An assertion that ends the test, because the next check dereferences the result.
    ASSERT_TRUE(HostAndroidUtils::displayMetrics());
    // Density is densityDpi over Android's baseline of 160: 320 / 160 = 2.
    EXPECT_EQ(HostAndroidUtils::displayMetrics()->toString(),
              "Density: 2, densityDpi: 320, screenWidth: 1280, screenHeight: 800, xdpi: 320, ydpi: 320");
    EXPECT_EQ(HostAndroidUtils::systemVersion(), 23);
    // The call that had to pass quietly on the desktop throws here. A try block is used instead of
    // EXPECT_THROW so that the message can be compared too.
    try {
        HostAndroidUtils::setStatusBarColor("");
        ADD_FAILURE();
    } catch (const base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Parameter color cannot be null.");
    }
    EXPECT_EQ(velbric::extensions::fullscreen::data::HostAndroidUtilsUIFlags::IMMERSIVE, 5638);
}

TEST_F(BridgesTest, PackageRepliesReachTheirListenersAsJsonOrText)
{
    on(Profile::Android);
    auto packages = make<PackageManager>();
    ASSERT_TRUE(packages->hasContext());
    std::vector<nlohmann::json> replies;
    packages->addEventListener(PackageManagerEvent::GET_USER_APPS, packages.get(),
                               [&](const PackageManagerEvent& e) { replies.push_back(e.param()); });
    std::vector<std::string> errors;
    // The error payload is a JSON string; get<std::string>() would throw on any other JSON type.
    packages->addEventListener(PackageManagerEvent::ERROR_RUN_APP, packages.get(),
                               [&](const PackageManagerEvent& e) { errors.push_back(e.param().get<std::string>()); });
    packages->getUserApps();
    packages->runApp("com.example.unit3");
    EXPECT_TRUE(replies.empty()) << "replies come later";
    // Both requests are answered by this one pump. Until then they are only queued, which the
    // check above relies on.
    device->media().pump();
    ASSERT_EQ(replies.size(), 1U);
    EXPECT_TRUE(replies[0].is_array());
    EXPECT_EQ(errors, std::vector<std::string>{"not installed"});

    on(Profile::Desktop);
    EXPECT_FALSE(make<PackageManager>()->hasContext()) << "made all the same, without a context";
}

TEST_F(BridgesTest, TheCameraBridgesRecordOnADesktopAndSayNoWithoutACamera)
{
    // Declared before the recorder, so the folder is destroyed after it.
    testing_support::MediaFolder folder;
    on(Profile::Desktop);
    auto authorization = make<CamAuthorization>();
    auto recorder = make<CamRecorder>();
    ASSERT_TRUE(authorization->isSupported());
    EXPECT_TRUE(authorization->authorizationStatus());
    ASSERT_TRUE(recorder->isSupported());
    EXPECT_FALSE(recorder->getFrameByteArray()) << "no frame before it starts";
    EXPECT_TRUE(recorder->stopCamera().empty()) << "harmless on a recorder that never started";

    const std::string file = folder.path("unit3.video.mp4");
    recorder->startCamera(file);
    int updates = 0;
    recorder->addUpdateListener(recorder.get(), [&] { ++updates; });
    // wait() needs an application to drive; this one ignores events and does nothing in a frame.
    struct Idle : platform::Application {
        void onEvent(const platform::Event&) override {}
        bool onFrame() override { return false; }
    } idle;
    device->wait(idle, 0.5);
    // A loose lower bound, so the test does not depend on an exact camera frame rate.
    EXPECT_GT(updates, 5);
    const auto frame = recorder->getFrameByteArray();
    ASSERT_TRUE(frame);
    // Four bytes for each pixel of a 1024 by 512 picture, 2097152 in all, whatever the 1280 by 800
    // size of the device.
    EXPECT_EQ(frame->size(), 1024U * 512 * 4);
    const std::vector<std::uint8_t> video = recorder->stopCamera();
    EXPECT_GT(video.size(), 1000U) << "the whole file, handed to the caller";
    // An MP4 file opens with a box: four bytes of size, then a four-letter type, so the type sits
    // at bytes 4 to 7.
    EXPECT_EQ(std::string(video.begin() + 4, video.begin() + 8), "ftyp");
    EXPECT_FALSE(std::filesystem::exists(file)) << "which keeps it where it likes";

    // The same desktop profile with its camera taken away, so a changed answer can come only from
    // the camera.
    on(Profile::Desktop, false);
    EXPECT_FALSE(make<CamAuthorization>()->authorizationStatus());
}

}  // namespace
