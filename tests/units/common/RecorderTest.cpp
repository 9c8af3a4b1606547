#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"
#include "units/shared/Recorder.h"
#include "units/support/PlainStage.h"
#include "velbric/media/MicRecorder.h"

namespace {

namespace fs = std::filesystem;
using units::shared::Recorder;

std::vector<std::uint8_t> bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecorderTest : public units_testing::PlainStage {
public:
    /// Records until the limit or `seconds`, as a scene's update does; the seconds recorded.
    double record(Recorder& recorder, double seconds)
    {
        recorder.start();
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            step();
            if (recorder.update(1.0 / 60)) {
                break;
            }
        }
        return recorder.recordTime();
    }

    testing_support::ScratchFolder folder{"recorder"};
    std::string kept = (folder / "happy.audio").string();
};

class RecorderWithoutMicrophone : public RecorderTest {
protected:
    void SetUp() override
    {
        deviceOptions.microphone = false;
        RecorderTest::SetUp();
    }
};

TEST_F(RecorderTest, AKeptTakeReplacesTheOldOneAndATakeCutShortLeavesIt)
{
    Recorder recorder(scene.get(), kept);
    int allowed = 0;
    recorder.onAllowed([&allowed] { ++allowed; });
    recorder.probe();
    recorder.start();
    EXPECT_FALSE(recorder.recording()) << "nothing before the microphone is known to work";
    run(0.5);
    ASSERT_EQ(allowed, 1);

    // The limit: 30 s, then the caller stops as with its button.
    const double first = record(recorder, 40);
    EXPECT_NEAR(first, Recorder::kLimit, 1.0 / 60);
    EXPECT_TRUE(fs::is_empty(folder.path())) << "nothing is written while recording";
    const Recorder::Take finished = recorder.finish(true);
    ASSERT_TRUE(recorder.exists());
    EXPECT_TRUE(finished.saved);
    const std::vector<std::uint8_t> take = bytesOf(kept);
    EXPECT_EQ(finished.bytes, take);
    const std::size_t samples = velbric::media::MicRecorder::readFrames(take).size();
    EXPECT_NEAR(static_cast<double>(samples) / 44100, Recorder::kLimit, 0.5);

    // A take cut short (a touch on the book, the background) is dropped.
    EXPECT_LT(record(recorder, 2), Recorder::kLimit);
    EXPECT_TRUE(recorder.finish(false).bytes.empty());
    EXPECT_EQ(bytesOf(kept), take);
    EXPECT_FALSE(recorder.recording());

    // It plays back to the end, and says so.
    int played = 0;
    recorder.onPlayed([&played] { ++played; });
    recorder.play(0.5);
    run(Recorder::kLimit + 1);
    EXPECT_EQ(played, 1);
    recorder.close();
}

TEST_F(RecorderTest, ATakeThatRunsOnAcrossTheBackgroundLeavesTheTimeAwayOut)
{
    // A notebook's take runs on across the background, its time standing still meanwhile: what
    // the device hears while the program is away is not in it, so it holds what its time
    // counts, and the limit holds.
    Recorder recorder(scene.get(), kept);
    recorder.probe();
    run(0.5);
    ASSERT_TRUE(recorder.allowed());
    EXPECT_NEAR(record(recorder, 10), 10, 1.0 / 60);
    device->setActive(false);
    run(20);
    device->setActive(true);
    EXPECT_NEAR(record(recorder, 40), Recorder::kLimit, 1.0 / 60);
    const std::size_t samples = velbric::media::MicRecorder::readFrames(recorder.finish(true).bytes).size();
    EXPECT_NEAR(static_cast<double>(samples) / 44100, Recorder::kLimit, 0.1);
}

TEST_F(RecorderTest, MovedToAnotherFileItKeepsTheMicrophonesAccessAndRecordsThere)
{
    Recorder recorder(scene.get(), kept);
    recorder.probe();
    run(0.5);
    ASSERT_TRUE(recorder.allowed());
    const std::string sad = (folder / "sad.audio").string();
    recorder.open(sad);  // The page turned.
    EXPECT_TRUE(recorder.allowed());
    EXPECT_GT(record(recorder, 2), 1.9);
    EXPECT_TRUE(recorder.finish(true).saved);
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_GT(velbric::media::MicRecorder::readFrames(bytesOf(sad)).size(), std::size_t{44100});

    // Moved before the microphone answered, it still asks, and the answer counts.
    Recorder early(scene.get(), kept);
    early.probe();
    early.open(sad);
    run(0.5);
    EXPECT_TRUE(early.allowed());
}

TEST_F(RecorderTest, WithoutAFileTheTakeGoesBackToTheCallerAndPlaysFromThere)
{
    Recorder recorder(scene.get(), std::string());
    recorder.probe();
    run(0.5);
    record(recorder, 1.5);
    const Recorder::Take take = recorder.finish(true);
    EXPECT_FALSE(take.saved);
    EXPECT_NEAR(static_cast<double>(velbric::media::MicRecorder::readFrames(take.bytes).size()) / 44100, 1.5, 0.1);
    EXPECT_FALSE(recorder.exists());
    EXPECT_TRUE(fs::is_empty(folder.path()));
    int played = 0;
    recorder.onPlayed([&played] { ++played; });
    recorder.play(take.bytes, 1);
    run(1);
    EXPECT_EQ(played, 0) << "a second and a half long";
    run(1);
    EXPECT_EQ(played, 1);
}

TEST_F(RecorderWithoutMicrophone, NothingIsRecordedButAKeptRecordingStillPlays)
{
    // A page recorded on another device.
    {
        std::ofstream out(kept, std::ios::binary);
        const std::vector<std::uint8_t> frame =
            velbric::media::MicRecorder::encodeFrame(std::vector<float>(44100, 0.1f));
        out.write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
    }
    Recorder recorder(scene.get(), kept);
    EXPECT_FALSE(recorder.microphone());
    recorder.probe();
    run(0.5);
    EXPECT_FALSE(recorder.allowed());
    EXPECT_LT(record(recorder, 1), 0) << "no recording starts";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
    int played = 0;
    recorder.onPlayed([&played] { ++played; });
    recorder.play(1);
    run(1.5);
    EXPECT_EQ(played, 1);
}

}  // namespace
