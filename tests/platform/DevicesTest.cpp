#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/CameraExtensions.h"
#include "platform/Documents.h"
#include "platform/VideoStream.h"
#include "platform/headless/SimulatedCameras.h"
#include "platform/headless/SimulatedMicrophone.h"
#include "support/MediaFiles.h"
#include "support/Testing.h"

namespace {

using platform::headless::SimulatedCameras;
using platform::headless::SimulatedMicrophone;
using testing_support::ManualClock;
using testing_support::MediaFolder;

class DevicesTest : public testing_support::EngineTest {
protected:
    MediaFolder media;
    ManualClock clock;
};

TEST_F(DevicesTest, TheSimulatedMicrophoneDeliversItsToneOnTheClock)
{
    SimulatedMicrophone mic(clock, true);
    std::vector<float> heard;
    mic.start(platform::Microphone::Delivery(
        nullptr, [&](const std::vector<float>& block) { heard.insert(heard.end(), block.begin(), block.end()); }));
    for (int i = 0; i < 60; ++i) {
        clock.advance(1.0 / 60);
        mic.pump();
    }
    // A second holds 44,100 samples; whole blocks only.
    EXPECT_EQ(heard.size(), 44100 / SimulatedMicrophone::kBlock * SimulatedMicrophone::kBlock);
    EXPECT_FLOAT_EQ(heard[100], SimulatedMicrophone::sample(100));
    EXPECT_NEAR(mic.activity(), 50, 0.5);
    mic.stop();
    clock.advance(1);
    mic.pump();
    EXPECT_EQ(heard.size(), 44100 / SimulatedMicrophone::kBlock * SimulatedMicrophone::kBlock);

    SimulatedMicrophone none(clock, false);
    EXPECT_FALSE(none.available());
    none.start(platform::Microphone::Delivery(nullptr, [&](const std::vector<float>&) { FAIL(); }));
    clock.advance(1);
    none.pump();
}

TEST_F(DevicesTest, TheSimulatedCameraShowsAMovingTestPicture)
{
    SimulatedCameras cameras(clock, true);
    ASSERT_EQ(cameras.list().size(), 1U);
    EXPECT_EQ(cameras.list()[0].position, "front");
    auto feed = cameras.open(0, 320, 240, 20);
    const platform::Pixels first = *feed->latest();
    EXPECT_EQ(first.width, 320);
    EXPECT_EQ(first.rgba[0], 255) << "the bar starts on the left";
    EXPECT_EQ(first.rgba[40 * 4], 230) << "then the red band";
    clock.advance(0.5);
    const auto serial = feed->serial();
    const platform::Pixels later = *feed->latest();
    EXPECT_NE(feed->serial(), serial);
    EXPECT_NE(first.rgba, later.rgba) << "the bar moved";
    EXPECT_TRUE(SimulatedCameras(clock, false).list().empty());
    EXPECT_THROW(SimulatedCameras(clock, false).open(0, 10, 10, 20), platform::MediaError);
}

TEST_F(DevicesTest, TheCameraRecorderWritesAnMp4ThatPlaysBack)
{
    SimulatedCameras cameras(clock, true);
    platform::CameraRecorderExtension recorder(cameras, clock);
    std::vector<std::uint8_t> frame;
    recorder.call("as_copyLastFrame", {.bytes = &frame});
    EXPECT_TRUE(frame.empty()) << "no frame before the recording starts";

    const std::string file = media.path("unit3.video.mp4");
    recorder.call("as_startCamera", {.arguments = {file}});
    for (int i = 0; i < 60; ++i) {
        clock.advance(1.0 / 60);
        recorder.pump();
    }
    recorder.call("as_copyLastFrame", {.bytes = &frame});
    ASSERT_EQ(frame.size(), 1024U * 512 * 4);
    EXPECT_EQ(frame[2], 230) << "red, in blue-green-red-alpha order";
    EXPECT_EQ(frame[0], 60);
    EXPECT_EQ(frame[(640 + 1) * 4 + 3], 0) << "right of the picture stays clear";
    EXPECT_FALSE(std::filesystem::exists(file)) << "in place only once complete";
    recorder.call("as_stopCamera", {});
    ASSERT_TRUE(std::filesystem::exists(file));

    platform::VideoPlayback playback(clock, nullptr, false);
    auto stream = playback.createStream();
    stream->play(file);
    playback.pump();
    ASSERT_TRUE(stream->error().empty()) << stream->error();
    EXPECT_EQ(stream->info().width, 640);
    EXPECT_NEAR(stream->info().duration, 1.0, 0.1);
    const platform::VideoPicture* picture = stream->picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->planes[0][80], 111, 6) << "luma of the red band";
}

TEST_F(DevicesTest, DocumentsOpenAndRenderTheirPages)
{
    // A one-page document, 200 x 100 points, with a red square in its lower left corner.
    const std::string content = "1 0 0 rg 0 0 50 50 re f";
    std::ostringstream pdf;
    pdf << "%PDF-1.4\n1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
        << "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj\n"
        << "3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 200 100]/Contents 4 0 R>> endobj\n"
        << "4 0 obj <</Length " << content.size() << ">> stream\n"
        << content << "\nendstream endobj\ntrailer <</Root 1 0 R>>\n%%EOF\n";
    const std::string file = media.path("guide.pdf");
    std::ofstream(file) << pdf.str();

    platform::Documents documents;
    auto document = documents.open(file);
    ASSERT_EQ(document->pages(), 1);
    EXPECT_DOUBLE_EQ(document->pageWidth(0), 200);
    EXPECT_DOUBLE_EQ(document->pageHeight(0), 100);
    const platform::Pixels page = document->render(0, 2.0);
    ASSERT_EQ(page.width, 400);
    ASSERT_EQ(page.height, 200);
    auto at = [&](int x, int y) { return page.rgba.data() + (static_cast<std::size_t>(y) * page.width + x) * 4; };
    EXPECT_EQ(at(20, 190)[0], 255);
    EXPECT_EQ(at(20, 190)[1], 0) << "red at the bottom left";
    EXPECT_EQ(at(300, 20)[1], 255) << "white elsewhere";
    EXPECT_THROW((void)document->render(1, 1.0), base::RangeError);
    EXPECT_THROW((void)documents.open(media.path("none.pdf")), platform::MediaError);
}

}  // namespace
