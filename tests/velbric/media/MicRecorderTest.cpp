/*
 * Records from a simulated microphone to a file and plays such files back through a simulated
 * sound output. Time moves only through device->wait(), which runs the frame loop; each step calls
 * saveFrame() on the recorders a test has registered. A recording goes through startRecorder(),
 * stopRecorder() and clear(), and the file appears at clear(). Playback tests write the file
 * themselves and check the captured samples, the finish event and any warning. The file format is
 * checked separately with frames built by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/SimulatedMicrophone.h"
#include "platform/headless/SimulatedSound.h"
#include "support/FrameLoop.h"
#include "support/MediaFiles.h"
#include "support/RefusingStorage.h"
#include "support/Testing.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/media/MicRecorder.h"

namespace {

using base::make;
using platform::headless::HeadlessDevice;
using platform::headless::SimulatedMicrophone;
using velbric::media::MicRecorder;

/// A frame written by hand: big-endian length, then raw DEFLATE of big-endian floats. zlib's
/// "stored" block keeps the bytes readable: BFINAL=1, BTYPE=00, LEN, NLEN, then the data.
std::vector<std::uint8_t> storedFrame(const std::vector<float>& samples)
{
    std::vector<std::uint8_t> data;
    for (float s : samples) {
        const auto bits = std::bit_cast<std::uint32_t>(s);
        // Most significant byte first. The whole list must stay within 65535 bytes, or 16383
        // samples, because a stored block holds its length in 16 bits.
        for (int shift : {24, 16, 8, 0}) {
            data.push_back(static_cast<std::uint8_t>(bits >> shift));
        }
    }
    const auto n = static_cast<std::uint16_t>(data.size());
    // LEN and its complement NLEN are little-endian, unlike the rest of the frame. For {1.0F} the
    // block is 01 04 00 FB FF 3F 80 00 00, nine bytes, and the frame puts 00 00 00 09 in front of
    // it.
    std::vector<std::uint8_t> block{0x01, static_cast<std::uint8_t>(n & 0xFF), static_cast<std::uint8_t>(n >> 8),
                                    static_cast<std::uint8_t>(~n & 0xFF), static_cast<std::uint8_t>((~n >> 8) & 0xFF)};
    block.insert(block.end(), data.begin(), data.end());
    const auto length = static_cast<std::uint32_t>(block.size());
    std::vector<std::uint8_t> frame{static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                                    static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    frame.insert(frame.end(), block.begin(), block.end());
    return frame;
}

class MicRecorderTest : public testing_support::EngineTest {
protected:
    // Declared first because file below is built from it, and members are initialised in order of
    // declaration.
    testing_support::MediaFolder folder;
    std::unique_ptr<HeadlessDevice> device = std::make_unique<HeadlessDevice>(HeadlessDevice::Options{.gl = false});
    testing_support::FrameLoop loop;
    std::vector<base::Ref<MicRecorder>> recorders;  // Each saves a frame a step, as a recording scene does.
    std::string file = folder.path("story_1.mic");

    void SetUp() override
    {
        EngineTest::SetUp();
        // The lambda reads the vector at every step, so a test can register its recorder at any
        // time after SetUp.
        loop.onStep = [this] {
            for (const auto& r : recorders) {
                r->saveFrame();
            }
        };
    }

    void TearDown() override
    {
        // References are dropped while the device still exists; as a member, it is destroyed only
        // after TearDown.
        recorders.clear();
        velbric::animator::AnimatorManager::stop();
        velbric::assets::AudioManager::reset();
        EngineTest::TearDown();
    }
    void write(const std::vector<std::uint8_t>& bytes)
    {
        // Opening truncates, so writing no bytes leaves an empty file. The temporary stream closes
        // at the end of the statement, so the data is complete before anyone reads the file.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(MicRecorderTest, HandWrittenFramesReadBackAndStopAtTheFirstBadOne)
{
    std::vector<std::uint8_t> bytes = storedFrame({0.5F, -0.25F});
    const auto second = storedFrame({1.0F});
    bytes.insert(bytes.end(), second.begin(), second.end());
    EXPECT_EQ(MicRecorder::readFrames(bytes), (std::vector<float>{0.5F, -0.25F, 1.0F}));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> tail;
        std::size_t samples;
    };
    // The length 3 is right, but the three bytes are no valid DEFLATE. A reader that skipped the
    // bad frame would go on to the good one after it and return 4 samples instead of 3.
    const std::vector<std::uint8_t> junk{0x00, 0x00, 0x00, 0x03, 0xFF, 0xFF, 0xFF};
    const std::vector<std::uint8_t> huge{0x7F, 0xFF, 0xFF, 0xFF, 0x01};
    // 0xFFFFFFF0 is -16 as a signed number and about 4 billion as an unsigned one; both must be
    // refused.
    const std::vector<std::uint8_t> negative{0xFF, 0xFF, 0xFF, 0xF0, 0x01};
    // Seven of the 13 bytes: the length and the first three of the block. With the next frame
    // appended, the nine bytes are there, but NLEN reads 0 instead of the complement of 4, so
    // inflating fails.
    const std::vector<std::uint8_t> cut(second.begin(), second.begin() + 7);
    const Case kCases[] = {
        {"a frame cut in the middle", cut, 3},
        {"a length beyond the file", huge, 3},
        {"a length that reads negative", negative, 3},
        {"a block that does not inflate", junk, 3},
        {"a stray byte", {0x00}, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same three good samples, which must survive whatever follows
        // them.
        std::vector<std::uint8_t> damaged = bytes;
        damaged.insert(damaged.end(), c.tail.begin(), c.tail.end());
        damaged.insert(damaged.end(), second.begin(), second.end());  // Never read: it follows the damage.
        EXPECT_EQ(MicRecorder::readFrames(damaged).size(), c.samples);
    }
    EXPECT_TRUE(MicRecorder::readFrames({}).empty());
    // A block may not inflate beyond what a recording can hold.
    EXPECT_EQ(MicRecorder::readFrames(bytes, 2).size(), 2U);
}

TEST_F(MicRecorderTest, ARecordingOfTheMicrophoneReadsBackSampleForSample)
{
    auto recorder = make<MicRecorder>(file);
    recorders.push_back(recorder);
    int allowed = 0;
    recorder->addEventListener(MicRecorder::ALLOWED_ACCESS, recorder.get(), [&] { ++allowed; });
    // The answer is an event that is counted once the device has run for a moment.
    recorder->checkPermissions();
    device->wait(loop, 0.1);
    EXPECT_EQ(allowed, 1);

    // true starts the recorder paused. The microphone runs on for half a second, and those blocks
    // must not reach the file.
    recorder->startRecorder(true);
    device->wait(loop, 0.5);
    recorder->unPauseRecord();
    device->wait(loop, 2);
    EXPECT_NEAR(recorder->mic()->activity(), 50, 1);
    recorder->stopRecorder();
    EXPECT_FALSE(std::filesystem::exists(file)) << "complete only at clear";
    recorder->clear();
    ASSERT_TRUE(std::filesystem::exists(file));

    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<float> samples = MicRecorder::readFrames(bytes);
    // Two seconds at 44100 samples a second, give or take blocks cut off at either end. It must
    // hold for samples[0] to be read below.
    ASSERT_GE(samples.size(), std::size_t{2} * 44100 - std::size_t{2} * SimulatedMicrophone::kBlock);
    EXPECT_LE(samples.size(), std::size_t{2} * 44100 + SimulatedMicrophone::kBlock);
    // Blocks are kept or dropped whole, so the search below may move a block at a time.
    EXPECT_EQ(samples.size() % SimulatedMicrophone::kBlock, 0U);
    // The blocks delivered while paused were dropped: the file starts where the pause ended.
    std::size_t offset = 0;
    // Finds where in the simulated signal the file begins, by comparing its first sample with the
    // start of each block. The search gives up after one second.
    while (offset < 44100 && SimulatedMicrophone::sample(offset) != samples[0]) {
        offset += SimulatedMicrophone::kBlock;
    }
    // Half a second is 22050 samples, so the recording must begin there or at most one block
    // earlier.
    ASSERT_GE(offset, 44100 / 2 - SimulatedMicrophone::kBlock);
    // Every 101st sample is enough. They are compared exactly, as DEFLATE loses nothing and the
    // floats are stored bit for bit.
    for (std::size_t i = 0; i < samples.size(); i += 101) {
        ASSERT_EQ(samples[i], SimulatedMicrophone::sample(offset + i)) << i;
    }
}

TEST_F(MicRecorderTest, StorageThatRefusesANewRecordingKeepsTheLastOneAndSaysSoOnce)
{
    using testing_support::RefusingStorage;
    auto recorder = make<MicRecorder>(file);
    recorders.push_back(recorder);
    // One complete recording of the given length. clear() is included because that is when the
    // file is finished.
    const auto record = [&](double seconds) {
        recorder->startRecorder();
        device->wait(loop, seconds);
        recorder->stopRecorder();
        recorder->clear();
    };
    const auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    record(0.5);
    const std::vector<std::uint8_t> last = bytes();
    ASSERT_FALSE(last.empty());
    for (const RefusingStorage::Kind refusal : {RefusingStorage::Kind::ReadOnly, RefusingStorage::Kind::Full}) {
        SCOPED_TRACE(RefusingStorage::name(refusal));
        std::vector<std::string> errors;
        base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
        {
            // Storage refuses only while this object lives. The inner block ends before the
            // checks, so they read the folder under normal conditions.
            RefusingStorage refusing(refusal, folder.path(""));
            if (!refusing.held()) {
                // Skipping returns from the whole test, not just from this round.
                GTEST_SKIP() << "this file system cannot be made read-only here";
            }
            // Longer than the first recording, so a replaced file could not be mistaken for the
            // old one.
            record(1.5);
        }
        EXPECT_EQ(bytes(), last) << "the last recording is whole";
        EXPECT_FALSE(std::filesystem::exists(file + ".part")) << "no part of the new one is left";
        // The recorder saves at many steps during the refusal, yet the failure is reported a
        // single time.
        ASSERT_EQ(errors.size(), 1U) << "one line on standard error";
        EXPECT_NE(errors[0].find("Cannot keep the recording - " + file), std::string::npos) << errors[0];
    }
    // The hook refers to errors, which went out of scope with the loop, so it is removed before
    // the next recording can log.
    base::log::setErrorHook(nullptr);
    record(1.0);  // Storage that takes it again takes the next recording.
    // One second against half a second: more samples prove that the new recording took the old
    // one's place.
    EXPECT_GT(MicRecorder::readFrames(bytes()).size(), MicRecorder::readFrames(last).size());
}

TEST_F(MicRecorderTest, PlaybackIsStereoAtItsOwnVolumeAndEndsWithAnEvent)
{
    // 4410 samples last a tenth of a second at 44100 a second, so the first wait ends in mid
    // playback and the second runs past the end.
    std::vector<float> tone(4410);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = 0.8F * static_cast<float>(std::sin(static_cast<double>(i) * 0.05));
    }
    write(MicRecorder::encodeFrame(tone));
    auto recorder = make<MicRecorder>(file);
    int finished = 0;
    recorder->addEventListener(MicRecorder::AUDIO_FINISH, recorder.get(), [&] { ++finished; });
    velbric::assets::AudioManager::mute(true);  // Recordings are not typed sounds.
    auto& sound = dynamic_cast<platform::headless::SimulatedSound&>(device->media().sound());
    // Capturing starts before playback, so positions in the output count from the first sample of
    // the tone.
    sound.setCapture(true);
    recorder->playAudioFile(0.5);
    device->wait(loop, 0.05);
    const std::vector<float> out = sound.takeOutput();
    ASSERT_GE(out.size(), 2000U);
    // Kept as 16-bit samples, heard within half a step of them.
    EXPECT_NEAR(out[std::size_t{2} * 100], 0.5F * tone[100], 0.5 / 32768);
    // Output is interleaved left and right: sample 100 appears at 200 and 201 with the same value,
    // since the recording is mono.
    EXPECT_FLOAT_EQ(out[2 * 100 + 1], out[std::size_t{2} * 100]);
    EXPECT_EQ(finished, 0);
    device->wait(loop, 0.1);
    EXPECT_EQ(finished, 1);

    // An empty file plays nothing and ends; a missing one sends nothing.
    write({});
    recorder->playAudioFile();
    device->wait(loop, 0.05);
    // The empty file still raises its finish event, so a caller waiting for the end is not left
    // hanging.
    EXPECT_EQ(finished, 2);
    std::filesystem::remove(file);
    recorder->playAudioFile();
    device->wait(loop, 0.5);
    EXPECT_EQ(finished, 2);
}

TEST_F(MicRecorderTest, ADamagedOrOverlongRecordingPlaysWhatItHoldsWithAWarning)
{
    const std::vector<float> tone(4410, 0.25F);
    std::vector<std::uint8_t> damaged = MicRecorder::encodeFrame(tone);
    // A good frame followed by one with a plausible length of 3 that does not inflate, so playback
    // has 4410 samples and then damage.
    for (std::uint8_t b : {0x00, 0x00, 0x00, 0x03, 0xFF, 0xFF, 0xFF}) {
        damaged.push_back(b);
    }
    struct Case {
        const char* what;
        // Run just before its case, because both cases write to the same file.
        std::function<void()> make;
        std::size_t samples;  // Played before the end comes.
        const char* warning;
    };
    const Case cases[] = {
        {"a frame that does not inflate", [&] { write(damaged); }, tone.size(), "is damaged and plays up to"},
        // Never read: a file this long is no recording (a sparse file costs no disk).
        {"longer than a recording can be",
         [&] {
             write({});
             std::filesystem::resize_file(file, MicRecorder::kMaxFileBytes + 1);
         },
         0, "plays silent"},
    };
    velbric::assets::AudioManager::mute(true);
    auto& sound = dynamic_cast<platform::headless::SimulatedSound&>(device->media().sound());
    sound.setCapture(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        auto recorder = make<MicRecorder>(file);
        int finished = 0;
        recorder->addEventListener(MicRecorder::AUDIO_FINISH, recorder.get(), [&] { ++finished; });
        // The warning is given during playAudioFile() itself, so stderr is captured around that
        // call alone.
        testing::internal::CaptureStderr();
        recorder->playAudioFile();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.warning), std::string::npos) << said;
        (void)sound.takeOutput();
        // Twice the length of the tone, so the finish event is due in both cases.
        device->wait(loop, 0.2);
        EXPECT_EQ(finished, 1);
        const std::vector<float> out = sound.takeOutput();
        // Each sample is heard on both channels, so 4410 make 8820 values. 0.25 is exactly 8192 /
        // 32768 and survives 16-bit storage unchanged, which allows an exact count; the overlong
        // file must give none.
        EXPECT_EQ(std::count(out.begin(), out.end(), 0.25F), static_cast<std::ptrdiff_t>(c.samples * 2));
        recorder->dispose();
    }
}

TEST_F(MicRecorderTest, WithoutAMicrophoneNothingIsRecordedOrAllowed)
{
    // The default device is destroyed first, so the two never exist together.
    device.reset();
    device = std::make_unique<HeadlessDevice>(HeadlessDevice::Options{.gl = false, .microphone = false});
    auto recorder = make<MicRecorder>(file);
    int allowed = 0;
    recorder->addEventListener(MicRecorder::ALLOWED_ACCESS, recorder.get(), [&] { ++allowed; });
    recorder->checkPermissions();
    recorder->startRecorder();
    device->wait(loop, 0.5);
    recorder->stopRecorder();
    recorder->clear();
    // The full sequence of calls runs through without an exception; a missing microphone shows
    // only in the absence of the event and the file.
    EXPECT_EQ(allowed, 0);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
