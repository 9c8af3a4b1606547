/*
 * Checks the simulated microphone and camera, the recorder that turns both into an MP4, and the
 * rendering of PDF pages. Time is a clock moved by hand: a test advances it, pumps the microphone,
 * then pumps the recorder, so that the sound of a step is there before its picture is taken.
 * Recordings are judged by playing them back or by decoding them with the ffmpeg program, which
 * must be installed. A recording is complete, and its file in place, only after as_stopCamera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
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
    // The tone depends on the sample's index alone, so a sample heard can be compared with the one
    // computed for its place, whatever block it came in.
    EXPECT_FLOAT_EQ(heard[100], SimulatedMicrophone::sample(100));
    EXPECT_NEAR(mic.activity(), 50, 0.5);
    mic.stop();
    clock.advance(1);
    mic.pump();
    // Still the count from before the stop, rounded down to whole blocks: a second passed, but a
    // stopped microphone delivers nothing.
    EXPECT_EQ(heard.size(), 44100 / SimulatedMicrophone::kBlock * SimulatedMicrophone::kBlock);

    SimulatedMicrophone none(clock, false);
    EXPECT_FALSE(none.available());
    // The handler fails the test if it is called at all: starting a missing microphone is allowed
    // and stays silent.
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
    // Copied, not kept as a pointer, so the later picture can be compared with this one after the
    // feed has moved on.
    const platform::Pixels first = *feed->latest();
    EXPECT_EQ(first.width, 320);
    EXPECT_EQ(first.rgba[0], 255) << "the bar starts on the left";
    EXPECT_EQ(first.rgba[std::size_t{40} * 4], 230) << "then the red band";
    clock.advance(0.5);
    // Read after the clock has moved but before the next latest(), and the number must differ
    // after that call, so a reader can tell a new picture from one it has already seen.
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
    SimulatedMicrophone mic(clock, true);
    auto recorder = base::make<platform::CameraRecorderExtension>(cameras, mic, clock);
    std::vector<std::uint8_t> frame;
    recorder->call("as_copyLastFrame", {.bytes = &frame});
    EXPECT_TRUE(frame.empty()) << "no frame before the recording starts";

    const std::string file = media.path("unit3.video.mp4");
    recorder->call("as_startCamera", {.arguments = {file}});
    for (int i = 0; i < 60; ++i) {
        clock.advance(1.0 / 60);
        mic.pump();
        recorder->pump();
    }
    recorder->call("as_copyLastFrame", {.bytes = &frame});
    // The buffer is larger than the 640 pixels of the picture's width: 1024 by 512 pixels of four
    // bytes, 2,097,152 bytes in all.
    ASSERT_EQ(frame.size(), 1024U * 512 * 4);
    EXPECT_EQ(frame[2], 230) << "red, in blue-green-red-alpha order";
    EXPECT_EQ(frame[0], 60);
    // Byte 2567 is the alpha of pixel 641 in the first row, just past the picture's right edge.
    EXPECT_EQ(frame[(640 + 1) * 4 + 3], 0) << "right of the picture stays clear";
    EXPECT_FALSE(std::filesystem::exists(file)) << "in place only once complete";
    // Finishes the file and puts it under its final name; until then it must not exist there, so
    // nobody opens half a recording.
    recorder->call("as_stopCamera", {});
    ASSERT_TRUE(std::filesystem::exists(file));

    platform::VideoPlayback playback(clock, nullptr, false);
    auto stream = playback.createStream();
    stream->play(file);
    playback.pump();
    ASSERT_TRUE(stream->error().empty()) << stream->error();
    EXPECT_EQ(stream->info().width, 640);
    EXPECT_NEAR(stream->info().duration, 1.0, 0.1);
    EXPECT_TRUE(stream->info().hasSound) << "what the microphone heard";
    const platform::VideoPicture* picture = stream->picture();
    ASSERT_NE(picture, nullptr);
    // Looks at the first row, column 80, within the red band. The 6 either way allow for what
    // lossy coding changes.
    EXPECT_NEAR(picture->planes[0][80], 111, 6) << "luma of the red band";
}

TEST_F(DevicesTest, TheTimeInTheBackgroundIsLeftOutOfTheMicrophoneAndTheCameraRecording)
{
    SimulatedCameras cameras(clock, true);
    SimulatedMicrophone mic(clock, true);
    auto recorder = base::make<platform::CameraRecorderExtension>(cameras, mic, clock);
    const std::string file = media.path("away.mp4");
    recorder->call("as_startCamera", {.arguments = {file}});
    // Advances the clock first, then pumps the microphone and then the recorder, at sixty steps a
    // second: run(0.5) makes 30 steps. It goes on the same way while both are inactive, so it is
    // up to them to leave that time out.
    const auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            clock.advance(1.0 / 60);
            mic.pump();
            recorder->pump();
        }
    };
    run(1);
    // The microphone and the recorder are told separately, and both must be: if one went on
    // counting, sound and pictures would drift apart by the five seconds.
    mic.setActive(false);
    recorder->setActive(false);
    run(5);
    mic.setActive(true);
    recorder->setActive(true);
    run(0.5);
    recorder->call("as_stopCamera", {});

    const std::string raw = media.path("away.f32");
    const std::string decode = "ffmpeg -nostdin -hide_banner -loglevel error -y -i '" + file +
                               "' -map 0:a -f f32le -ac 1 -ar 44100 '" + raw + "'";
    ASSERT_EQ(std::system(decode.c_str()), 0);
    // Raw mono floats of four bytes: 1.5 seconds are 66,150 samples, or 264,600 bytes. With the
    // time away included it would be 6.5 seconds.
    EXPECT_NEAR(static_cast<double>(MediaFolder::read(raw).size()) / sizeof(float) / 44100, 1.5, 0.1)
        << "the sound heard before and after";
    platform::VideoPlayback playback(clock, nullptr, false);
    auto stream = playback.createStream();
    stream->play(file);
    playback.pump();
    EXPECT_NEAR(stream->info().duration, 1.5, 0.1) << "the pictures straight on, in step with the sound";
}

/// Silent until `onset` seconds after it opens, then a loud tone; delivers 10 ms blocks.
class ClapMicrophone : public platform::Microphone {
public:
    // The clock is kept by reference, so it must outlive the microphone.
    ClapMicrophone(const platform::Clock& clock, double onset) : _clock(clock), _onset(onset) {}
    [[nodiscard]] bool available() const override { return true; }
    void start(Delivery delivery) override
    {
        _delivery = std::move(delivery);
        // The onset counts from here, not from the clock's zero, so a start at 3 s with an onset
        // of 0.5 sounds at 3.5.
        _opened = _clock.now();
        _sent = 0;
    }
    void stop() override { _delivery.reset(); }
    [[nodiscard]] double activity() const override { return 0; }
    void pump() override
    {
        constexpr std::size_t kBlock = kRate / 100;
        std::vector<float> block(kBlock);
        // Sends as many whole blocks as the time since opening allows. At 44,100 samples a second
        // a block is 441: after 1/60 s, 735 samples are due and one block goes out, after 2/60 s,
        // 1470 are due and two more follow. The delivery is checked again each time, since the
        // receiver may have stopped the microphone meanwhile.
        while (_delivery.live() && static_cast<double>(_sent + kBlock) <= (_clock.now() - _opened) * kRate) {
            for (std::size_t i = 0; i < kBlock; ++i) {
                // Taken from the running sample count, so the sine goes on without a jump from one
                // block to the next.
                const double t = static_cast<double>(_sent + i) / kRate;
                block[i] = t < _onset ? 0.0F : 0.5F * static_cast<float>(std::sin(2 * 3.14159265 * 1000 * t));
            }
            _sent += kBlock;
            // A copy is called, because the receiver may call stop(), which resets the member
            // while the call is still running.
            const Delivery delivery = _delivery;
            delivery(block);
        }
    }

private:
    const platform::Clock& _clock;
    double _onset;
    double _opened = 0;
    std::size_t _sent = 0;
    Delivery _delivery;
};

TEST_F(DevicesTest, TheRecordingsSoundKeepsInStepWithItsPictures)
{
    SimulatedCameras cameras(clock, true);
    ClapMicrophone mic(clock, 0.5);
    auto recorder = base::make<platform::CameraRecorderExtension>(cameras, mic, clock);
    const std::string file = media.path("clap.mp4");
    clock.advance(3);  // The recording starts at its own 0, whatever the clock says.
    recorder->call("as_startCamera", {.arguments = {file}});
    for (int i = 0; i < 90; ++i) {
        clock.advance(1.0 / 60);
        mic.pump();
        recorder->pump();
    }
    recorder->call("as_stopCamera", {});
    ASSERT_TRUE(std::filesystem::exists(file));

    // Decoded by the ffmpeg program, which honours the sound encoder's start delay.
    const std::string raw = media.path("clap.f32");
    const std::string decode = "ffmpeg -nostdin -hide_banner -loglevel error -y -i '" + file +
                               "' -map 0:a -f f32le -ac 1 -ar 44100 '" + raw + "'";
    ASSERT_EQ(std::system(decode.c_str()), 0);
    const std::vector<std::uint8_t> bytes = MediaFolder::read(raw);
    std::vector<float> samples(bytes.size() / sizeof(float));
    // Copied byte by byte into floats, as a buffer of bytes must not be read through a float
    // pointer.
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    EXPECT_NEAR(static_cast<double>(samples.size()) / 44100, 1.5, 0.05) << "as long as the pictures";
    std::size_t onset = 0;
    // The first sample of 0.1 or more: well under the tone's peak of 0.5, and above the faint
    // noise coding can leave in silence. If nothing is that loud, the search ends at the length of
    // the sound, about 1.5 s, and the check below fails.
    while (onset < samples.size() && std::abs(samples[onset]) < 0.1F) {
        ++onset;
    }
    EXPECT_NEAR(static_cast<double>(onset) / 44100, 0.5, 0.04) << "the clap where it was heard";

    platform::VideoPlayback playback(clock, nullptr, false);
    auto stream = playback.createStream();
    stream->play(file);
    playback.pump();
    EXPECT_NEAR(stream->info().duration, 1.5, 0.1);

    // Without a microphone the file has pictures only.
    SimulatedMicrophone none(clock, false);
    auto silent = base::make<platform::CameraRecorderExtension>(cameras, none, clock);
    const std::string quiet = media.path("quiet.mp4");
    silent->call("as_startCamera", {.arguments = {quiet}});
    // A single pump after half a second is enough here, since the test asks just whether the file
    // has a sound track.
    clock.advance(0.5);
    silent->pump();
    silent->call("as_stopCamera", {});
    auto second = playback.createStream();
    second->play(quiet);
    playback.pump();
    EXPECT_FALSE(second->info().hasSound);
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
    // At scale 2 a point becomes two pixels, so the page of 200 by 100 points gives 400 by 200
    // pixels.
    const platform::Pixels page = document->render(0, 2.0);
    ASSERT_EQ(page.width, 400);
    ASSERT_EQ(page.height, 200);
    auto at = [&](int x, int y) { return page.rgba.data() + (static_cast<std::size_t>(y) * page.width + x) * 4; };
    // PDF counts y upwards from the bottom and the pixels count rows from the top. The square of
    // 50 points therefore covers columns 0 to 99 and rows 100 to 199, which holds (20, 190) but
    // not (300, 20).
    EXPECT_EQ(at(20, 190)[0], 255);
    EXPECT_EQ(at(20, 190)[1], 0) << "red at the bottom left";
    EXPECT_EQ(at(300, 20)[1], 255) << "white elsewhere";
    // Pages count from 0, so page 1 of a one-page document is out of range.
    EXPECT_THROW((void)document->render(1, 1.0), base::RangeError);
    EXPECT_THROW((void)documents.open(media.path("none.pdf")), platform::MediaError);
}

}  // namespace
