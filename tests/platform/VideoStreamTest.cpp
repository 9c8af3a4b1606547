/*
 * Plays clips made on the spot and checks which frame, time, statuses, memory use and changed
 * cells a stream reports while the tests move the clock by hand. Media time passes only where
 * run() or a test advances the clock; pump() then lets decoding, sound and playback catch up, and
 * settle() repeats it at a standing clock until a status arrives. That makes frames exact: 0.5 s
 * into a 30 fps clip must show frame 15. Streams from open() stay in the fixture for pump() to
 * drive, and a Recorder keeps what each stream reports. The same test bodies run with decoding
 * inline and on a worker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/PictureChanges.h"
#include "platform/VideoStream.h"
#include "platform/headless/SimulatedSound.h"
#include "support/MediaFiles.h"
#include "support/Testing.h"

namespace {

using platform::VideoStatus;
using testing_support::ManualClock;
using testing_support::MediaFolder;

/// A clip whose picture tells its frame: frame n is grey at luma 2n. 30 frames a second, with a
/// tone beside it.
std::string countingClip(const MediaFolder& media, double seconds = 3)
{
    // The length goes into both inputs, so picture and tone end together. At 3 s the clip has
    // frames 0 to 89, with lumas 0 to 178.
    const std::string d = std::to_string(seconds);
    return media.make("count.mp4", "-f lavfi -i \"color=black:s=64x48:r=30:d=" + d +
                                       ",geq=lum='2*N':cb=128:cr=128\" -f lavfi -i \"sine=frequency=440:duration=" + d +
                                       "\" -c:v libx264 -preset ultrafast -qp 0 -g 30 -pix_fmt yuv420p -c:a aac");
}

// Reads the frame number back from the luma: a middle byte of 120 gives frame 60. One byte is
// enough because each picture is flat. The picture must carry planes, since nothing else is looked
// at.
int frameOf(const platform::VideoPicture* picture)
{
    if (picture == nullptr) {
        // No frame has this number, so a missing picture fails the comparison instead of crashing
        // the test.
        return -1;
    }
    return static_cast<int>(std::lround(picture->planes[0][picture->planes[0].size() / 2] / 2.0));
}

// Keeps statuses and metadata in the order they arrive. The callbacks hold this object's address,
// so it must neither move nor die while the stream may still call them.
struct Recorder {
    std::vector<VideoStatus> statuses;
    std::vector<platform::VideoInfo> metadata;
    void attach(platform::VideoStream& stream)
    {
        stream.setOnStatus(base::Bound<void(VideoStatus)>(nullptr, [this](VideoStatus s) { statuses.push_back(s); }));
        stream.setOnMetadata(base::Bound<void(const platform::VideoInfo&)>(
            nullptr, [this](const platform::VideoInfo& info) { metadata.push_back(info); }));
    }
};

// The parameter chooses where decoding happens: true on a worker, false inline. Tests whose limits
// depend on a queue filling in the background ask GetParam() again.
class VideoStreamTest : public testing_support::EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    MediaFolder media;
    ManualClock clock;
    // The sound is built on the clock, and the playback on both, so these members must stay
    // declared in this order.
    platform::headless::SimulatedSound sound{clock};
    platform::VideoPlayback playback{clock, &sound, GetParam()};

    void run(double seconds)
    {
        // The slack of 1e-9 keeps rounding from adding a step: run(0.1) must make six steps of
        // 1/60 s, though the summed t may end a hair below 0.1.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            clock.advance(1.0 / 60);
            pump();
        }
    }
    /// One frame step; on the real device, waits until the worker has caught up with it.
    void pump()
    {
        // Goes over the streams from open() only. One made directly with createStream() does not
        // have its picture taken here, which the changed-cells test relies on to see each new
        // picture itself.
        for (auto& stream : streams) {
            stream->picture();
            stream->awaitDecoding(std::chrono::milliseconds(500));
        }
        sound.pump();
        playback.pump();
    }
    base::Ref<platform::VideoStream> open()
    {
        streams.push_back(playback.createStream());
        return streams.back();
    }
    std::vector<base::Ref<platform::VideoStream>> streams;
    // Pumps without moving the clock, so waiting for a status costs no media time. It searches all
    // that the recorder holds: clear the statuses first when waiting for a kind that may already
    // have come, or it returns after one pump.
    void settle(platform::VideoStream& stream, VideoStatus until, Recorder& recorder)
    {
        for (int i = 0; i < 400; ++i) {
            pump();
            for (VideoStatus s : recorder.statuses) {
                if (s == until) {
                    return;
                }
            }
            // The worker needs real time, which the hand-driven clock does not give it. With 400
            // rounds the sleeps alone allow two seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // This does not end the test: the checks after settle() still run and may fail as well.
        ADD_FAILURE() << "no status " << static_cast<int>(until) << "; " << stream.error();
    }
};

TEST_P(VideoStreamTest, PlaysSeeksFrameExactlyAndHoldsTheLastPicture)
{
    auto stream = open();
    Recorder recorder;
    recorder.attach(*stream);
    stream->play(countingClip(media));
    settle(*stream, VideoStatus::PlayStart, recorder);
    // Metadata must have come once by the time play starts. The fatal check also guards the
    // indexing below.
    ASSERT_EQ(recorder.metadata.size(), 1U);
    EXPECT_EQ(recorder.metadata[0].width, 64);
    EXPECT_EQ(recorder.metadata[0].height, 48);
    EXPECT_NEAR(recorder.metadata[0].duration, 3.0, 0.05);
    EXPECT_NEAR(recorder.metadata[0].fps, 30.0, 0.01);
    EXPECT_TRUE(recorder.metadata[0].hasSound);
    EXPECT_EQ(frameOf(stream->picture()), 0);

    run(0.5);
    EXPECT_NEAR(stream->time(), 0.5, 1e-6);
    EXPECT_EQ(frameOf(stream->picture()), 15);

    // A seek shows the frame at its target, never the one before it.
    recorder.statuses.clear();
    stream->pause();
    stream->seek(2.0);
    settle(*stream, VideoStatus::SeekComplete, recorder);
    // The front is the first status since the clear, so this also requires that pausing put no
    // status ahead of the seek's.
    EXPECT_EQ(recorder.statuses.front(), VideoStatus::SeekNotify);
    EXPECT_EQ(frameOf(stream->picture()), 60);
    run(0.5);
    EXPECT_NEAR(stream->time(), 2.0, 1e-6) << "paused";
    stream->resume();
    run(0.5);
    // The pause held 2.0 s, so half a second after resuming the time is 2.5 s: frame 75.
    EXPECT_EQ(frameOf(stream->picture()), 75);

    recorder.statuses.clear();
    // From 2.5 s this goes to 3.1 s, just past the end. Comparing the whole list shows that
    // completion is reported once and nothing else with it.
    run(0.6);
    EXPECT_EQ(recorder.statuses, std::vector<VideoStatus>{VideoStatus::PlayComplete});
    run(0.5);
    EXPECT_NEAR(stream->time(), 3.0, 0.05);
    EXPECT_EQ(frameOf(stream->picture()), 89) << "the last picture stays";
    EXPECT_EQ(recorder.statuses.size(), 1U);

    // Played again, the same stream starts over.
    recorder.statuses.clear();
    stream->seek(0);
    settle(*stream, VideoStatus::SeekComplete, recorder);
    EXPECT_EQ(frameOf(stream->picture()), 0);
}

TEST_P(VideoStreamTest, AMissingOrBrokenFileFails)
{
    const std::string broken = media.path("broken.mp4");
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // play() opens it.
        std::ofstream(broken) << "not a video at all";
    }
    for (const std::string& file : {media.path("missing.mp4"), broken}) {
        SCOPED_TRACE(file);
        auto stream = open();
        Recorder recorder;
        recorder.attach(*stream);
        stream->play(file);
        settle(*stream, VideoStatus::Failed, recorder);
        // The error must name the file that failed, not just say that something did.
        EXPECT_NE(stream->error().find(file), std::string::npos) << stream->error();
        EXPECT_EQ(stream->picture(), nullptr);
    }
}

TEST_P(VideoStreamTest, APictureLeftOutOfTheFileLeavesTheOneBeforeShowingUntilTheNextOnesTime)
{
    // Frames 10 to 19 are left out, as a film leaves out pictures that repeat the one before: frame 9
    // stands from 0.3 s until frame 20 at 0.667 s, and the film keeps its length.
    const std::string file =
        media.make("gaps.mp4",
                   "-f lavfi -i \"color=black:s=64x48:r=30:d=2,geq=lum='2*N':cb=128:cr=128,"
                   "select='not(between(n\\,10\\,19))'\" -vsync vfr -c:v libx264 -preset ultrafast -qp 0 -g 30 "
                   "-pix_fmt yuv420p");
    auto stream = open();
    Recorder recorder;
    recorder.attach(*stream);
    stream->play(file);
    settle(*stream, VideoStatus::PlayStart, recorder);
    ASSERT_EQ(recorder.metadata.size(), 1U);
    EXPECT_NEAR(recorder.metadata[0].duration, 2.0, 0.05);
    run(0.5);
    // 0.5 s is the time of frame 15, one of those left out.
    EXPECT_EQ(frameOf(stream->picture()), 9);
    run(0.2);
    // 0.7 s is frame 21. The shades still count through the gap because geq paints the frames
    // before select drops some of them.
    EXPECT_EQ(frameOf(stream->picture()), 21);
    recorder.statuses.clear();
    run(1.4);
    EXPECT_EQ(recorder.statuses, std::vector<VideoStatus>{VideoStatus::PlayComplete});
    EXPECT_EQ(frameOf(stream->picture()), 59) << "the last picture stays";
}

TEST_P(VideoStreamTest, ThreeVideosPlayAtOnce)
{
    const std::string file = countingClip(media, 1);
    // Sized once and never grown: each attached stream keeps the address of its recorder.
    std::vector<Recorder> recorders(3);
    for (int i = 0; i < 3; ++i) {
        open();
        recorders[i].attach(*streams.back());
        streams.back()->play(file);
        settle(*streams.back(), VideoStatus::PlayStart, recorders[i]);
        run(0.1);
    }
    run(0.3);
    // The starts lie 0.1 s apart and settle() takes no clock time, so the streams now stand at
    // 0.6, 0.5 and 0.4 s: frames 18, 15 and 12.
    EXPECT_EQ(frameOf(streams[0]->picture()), 18);
    EXPECT_EQ(frameOf(streams[1]->picture()), 15);
    EXPECT_EQ(frameOf(streams[2]->picture()), 12);
    run(1);
    for (auto& r : recorders) {
        EXPECT_EQ(r.statuses.back(), VideoStatus::PlayComplete);
    }
}

TEST_P(VideoStreamTest, PicturesAskedForInRgbaWaitAheadAsPlanesAndOnlyTheNextIsConverted)
{
    // A 1024 x 768 picture holds 1.125 MiB as planes and 3 MiB converted to RGBA. On a worker four
    // go ahead as planes, two to be converted, and the converted ones are only the one shown and
    // the next: held as RGBA they took 15 MiB.
    const std::string file =
        media.make("large.mp4", "-f lavfi -i \"testsrc=s=1024x768:r=25:d=2\" -c:v libx264 -preset ultrafast");
    constexpr std::size_t kPlanes = std::size_t{1024} * 768 * 3 / 2;
    constexpr std::size_t kRgba = std::size_t{1024} * 768 * 4;
    struct Case {
        platform::PictureFormat format;
        std::size_t fewest;  // Of the pictures held at the most, on the worker.
        std::size_t most;
        std::size_t mostBytes;
    };
    // The byte limits come to 10.5 MiB for RGBA (two converted and four as planes) and 6.75 MiB
    // for planes alone.
    for (const Case c :
         {Case{.format = platform::PictureFormat::Rgba, .fewest = 4, .most = 7, .mostBytes = 2 * kRgba + 4 * kPlanes},
          Case{.format = platform::PictureFormat::Yuv420, .fewest = 5, .most = 6, .mostBytes = 6 * kPlanes}}) {
        SCOPED_TRACE(static_cast<int>(c.format));
        auto stream = open();
        stream->setPictureFormat(c.format);
        Recorder recorder;
        recorder.attach(*stream);
        stream->play(file);
        settle(*stream, VideoStatus::PlayStart, recorder);
        std::size_t most = 0;
        std::size_t mostBytes = 0;
        // Ten rounds of 0.1 s cover half of the two-second clip, so the stream is still playing
        // while the peaks are sampled.
        for (int i = 0; i < 10; ++i) {
            run(0.1);
            if (GetParam()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));  // The worker fills its queue.
            }
            most = std::max(most, stream->picturesHeld());
            mostBytes = std::max(mostBytes, stream->bytesHeld());
        }
        EXPECT_LE(most, c.most);
        // Inline decoding is held only to the upper count; the lower count and the byte limit
        // describe the worker's queue.
        if (GetParam()) {
            EXPECT_GE(most, c.fewest) << "pictures still go ahead";
            EXPECT_LE(mostBytes, c.mostBytes);
        }
        EXPECT_EQ(stream->picture()->width, 1024);
        EXPECT_EQ(stream->picture()->rgba.empty(), c.format == platform::PictureFormat::Yuv420);
        stream->close();
        // Dropped so that pump() does not go on driving this closed stream during the next case.
        streams.clear();
    }
}

TEST_P(VideoStreamTest, PictureAndSoundStayWithin40Milliseconds)
{
    // Black and silent for half a second, then white with a tone.
    const std::string clip = media.make(
        "sync.mp4",
        "-f lavfi -i \"color=black:s=64x48:r=30:d=2,geq=lum='if(gte(T,0.5),235,16)':cb=128:cr=128\" -f lavfi -i "
        "\"aevalsrc='if(gte(t,0.5),0.5*sin(2*PI*440*t),0)':s=44100:d=2\" -c:v libx264 -preset ultrafast -g 30 "
        "-pix_fmt yuv420p -c:a aac -b:a 128k");
    if (!GetParam()) {
        GTEST_SKIP() << "the simulated device's inline decoding plays no sound";
    }
    auto stream = open();
    Recorder recorder;
    recorder.attach(*stream);
    // Capture starts at the same clock time as origin, before play(), so a position in the
    // captured samples can be compared directly with white.
    sound.setCapture(true);
    const double origin = clock.now();
    stream->play(clip);
    settle(*stream, VideoStatus::PlayStart, recorder);
    double white = -1;
    // Looks after each 1/60 s step, so white is known to within one step. The limit of 90 steps is
    // 1.5 s, well past the change at 0.5 s.
    for (int i = 0; i < 90 && white < 0; ++i) {
        run(1.0 / 60);
        const platform::VideoPicture* picture = stream->picture();
        if (picture != nullptr && picture->planes[0][0] > 128) {
            white = clock.now() - origin;
        }
    }
    ASSERT_GT(white, 0);
    // Lets a tone that comes later than the picture still reach the capture, so that lateness
    // shows as a difference and not as a missing sound.
    run(0.2);
    const std::vector<float> heard = sound.takeOutput();
    double loud = -1;
    // Samples are interleaved, and only the first channel is searched. Index kSampleRate is frame
    // kSampleRate / 2, which is 0.5 s. The threshold is a tenth of the tone's amplitude, so faint
    // coding noise does not count as the tone.
    for (std::size_t i = 0; i < heard.size(); i += 2) {
        if (std::abs(heard[i]) > 0.05F) {
            const std::size_t frame = i / 2;  // two channels a frame
            loud = static_cast<double>(frame) / platform::kSampleRate;
            break;
        }
    }
    float peak = 0;
    for (float h : heard) {
        peak = std::max(peak, std::abs(h));
    }
    ASSERT_GT(loud, 0) << "the tone reached the mixer: " << heard.size() << " samples, peak " << peak << ", white at "
                       << white;
    EXPECT_NEAR(loud, white, 0.04);
}

TEST_P(VideoStreamTest, TheChangedCellsBringTheLastPictureShownUpToTheNewOne)
{
    // A white box moves down 4 rows and right 8 pixels a frame over black, through three bands
    // and three columns of cells. A copy that takes from each picture given only the rectangles
    // of its changed cells (as a video texture does) must equal every picture, whether frames are
    // taken one by one or several at once, and after a seek, whose first picture counts its
    // changes from the picture shown before it, through those dropped unseen.
    constexpr int kW = 160;
    constexpr int kH = 48;
    const std::string clip =
        media.make("box.mp4",
                   "-f lavfi -i \"color=black:s=160x48:r=30:d=2,geq=lum='if(between(Y,mod(4*N,48),"
                   "mod(4*N,48)+3)*between(X,mod(8*N,160),mod(8*N,160)+7),235,16)':cb=128:cr=128\" "
                   "-c:v libx264 -preset ultrafast -qp 0 -g 30 -pix_fmt yuv420p");
    const base::Ref<platform::VideoStream> stream = playback.createStream();
    stream->setPictureFormat(platform::PictureFormat::Rgba);
    Recorder recorder;
    recorder.attach(*stream);
    stream->play(clip);
    settle(*stream, VideoStatus::PlayStart, recorder);
    constexpr std::size_t kRow = std::size_t{kW} * 4;
    // The copy kept up to date from changed areas alone, compared with the full picture after each
    // partial update.
    std::vector<std::uint8_t> shown;
    std::vector<platform::PictureChanges::Area> areas;
    std::uint64_t serial = 0;
    int partial = 0;
    bool lastPartial = false;
    std::size_t cellsLeftOut = 0;
    // Brings the copy up to the stream's current picture. A failed ASSERT in here leaves only this
    // lambda, not the test.
    const auto take = [&] {
        lastPartial = false;
        const platform::VideoPicture* picture = stream->picture();
        ASSERT_NE(picture, nullptr);
        if (stream->pictureSerial() == serial) {
            return;
        }
        // Changed cells count from the picture just before, so they may be applied only if the
        // copy holds that one. Serial 0 means nothing has been taken yet.
        const bool follows = serial != 0 && stream->pictureSerial() == serial + 1;
        serial = stream->pictureSerial();
        // With no cells given there is no account of what changed, so the picture is taken whole.
        if (!follows || picture->changedCells.empty()) {
            shown = picture->rgba;
            return;
        }
        ++partial;
        lastPartial = true;
        // Cells are 64 pixels wide and 16 rows high, so 160 x 48 makes three columns by three
        // bands, the last column 32 pixels wide.
        ASSERT_EQ(picture->changedCells.size(), 9U);
        // The box always lies within one cell, so a move of one frame touches two at most. From
        // frame 3 to 4 it goes from row 12 to 16 and crosses into the second band: two cells
        // changed, seven left out.
        cellsLeftOut +=
            static_cast<std::size_t>(std::count(picture->changedCells.begin(), picture->changedCells.end(), 0));
        platform::PictureChanges::areas(picture->changedCells, kW, kH, areas);
        for (const auto& area : areas) {
            for (int y = area.top; y < area.bottom; ++y) {
                // Byte offset of the area's left edge in row y: for y 16 and left 64 it is 16 *
                // 640 + 256 = 10496. The bottom and right edges are exclusive.
                const auto from =
                    static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * kRow) + std::ptrdiff_t{area.left} * 4;
                std::copy_n(picture->rgba.begin() + from, (area.right - area.left) * 4, shown.begin() + from);
            }
        }
        ASSERT_EQ(shown, picture->rgba) << "at " << picture->time << " s";
    };
    const auto step = [&](double seconds) {
        clock.advance(seconds);
        stream->awaitDecoding(std::chrono::milliseconds(500));
        playback.pump();
        take();
    };
    take();
    // The first step stays within frame 0 and brings nothing new. The longer ones pass over
    // several frames, so one update must carry the changes of all those skipped.
    for (const double seconds : {1.0 / 60, 1.0 / 30, 1.0 / 30, 0.1, 1.0 / 60, 0.2, 1.0 / 30, 1.0 / 30}) {
        step(seconds);
    }
    for (const double to : {0.3, 0.0}) {  // Ahead, then back to the start as a loop does.
        SCOPED_TRACE(to);
        recorder.statuses.clear();
        stream->seek(to);
        settle(*stream, VideoStatus::SeekComplete, recorder);
        take();
        EXPECT_TRUE(lastPartial) << "the first picture after the seek sends only what changed";
        for (const double seconds : {1.0 / 30, 0.1, 1.0 / 30, 1.0 / 30}) {
            step(seconds);
        }
    }
    // The steps can give up to seven new pictures here and five after each seek, 17 in all. Asking
    // for 12 makes sure that the partial path was really tested.
    EXPECT_GE(partial, 12);
    EXPECT_GT(cellsLeftOut, std::size_t{8} * 4) << "most cells of a picture hold no part of the box";
}

// The generator names the two runs by how they decode, so a failure tells which one it was.
INSTANTIATE_TEST_SUITE_P(Decoding, VideoStreamTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnAWorker" : "Inline"; });

}  // namespace
