/*
 * Drives the sound output on a clock that moves by hand, so that decoding, mixing, streaming and
 * looping can be checked to the sample. Test tones are made as files, then decoded whole or opened
 * as streams, and played on channels. Time passes only in run(), which moves the clock and then
 * pumps the sound, and callbacks are counted between such runs. With capture on, the mixed output
 * is collected until a test takes it, as interleaved left and right samples at 44100 frames a
 * second, which makes 735 frames for each step of a sixtieth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Mixer.h"
#include "platform/headless/SimulatedSound.h"
#include "support/MediaFiles.h"
#include "support/Testing.h"

namespace {

using platform::headless::SimulatedSound;
using testing_support::ManualClock;
using testing_support::MediaFolder;

// The largest distance from zero over both ears, and 0 for an empty list, so a check for silence
// should go with one that output exists.
float peak(const std::vector<float>& samples)
{
    float p = 0;
    for (float s : samples) {
        p = std::max(p, std::abs(s));
    }
    return p;
}

class SoundTest : public testing_support::EngineTest {
protected:
    MediaFolder media;
    ManualClock clock;
    // Built with the clock, so the clock has to be declared before it and is destroyed after it.
    SimulatedSound sound{clock};

    // Whole steps only, rounded up: 0.23 seconds are 13.8 steps and so become 14. The small
    // tolerance keeps the rounding error of the added steps from causing one more, as 15 steps may
    // sum to slightly less than 0.25.
    void run(double seconds, double step = 1.0 / 60)
    {
        for (double t = 0; t < seconds - 1e-9; t += step) {
            clock.advance(step);
            sound.pump();
        }
    }
};

TEST_F(SoundTest, DecodesEveryFormatTheContentUses)
{
    struct Case {
        const char* file;
        const char* codec;
    };
    // The second field is handed to the encoder as options; WAV needs none.
    constexpr Case kCases[] = {
        {"tone.wav", ""},
        {"tone.ogg", "-c:a libvorbis"},
        {"tone.opus", "-c:a libopus"},
        {"tone.mp3", "-c:a libmp3lame"},
        {"tone.m4a", "-c:a aac"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const auto bytes = MediaFolder::read(media.tone(c.file, 1.0, 440, c.codec));
        auto data = sound.decode(bytes, c.file);
        // Lossy codecs pad a little; a second stays a second within 30 ms.
        EXPECT_NEAR(data->duration(), 1.0, 0.03);
        EXPECT_NEAR(peak(data->samples().stereo()), 0.125, 0.03);  // ffmpeg's sine is at 1/8 of full scale.
        // A mono file keeps one 16-bit channel, and no room beyond its samples, which a count of
        // decoded bytes would not see.
        EXPECT_EQ(data->samples().channels(), 1U);
        // Two bytes for each frame: a mono second at 44100 frames takes 88200 bytes, where two
        // channels would take twice that.
        EXPECT_EQ(data->bytes(), data->frames() * sizeof(std::int16_t));
    }
}

// A tone of whole cycles, played end to start, is one unbroken tone only when not a sample of its
// end is lost or added; a looping sound is decoded so, at once or as a stream.
TEST_F(SoundTest, AVorbisSoundEndsOnItsLastSampleSoThatItLoopsWithoutAStep)
{
    // At 440 cycles a second these lengths hold 198, 220 and 440 whole cycles, so the wave ends
    // where it began.
    for (const double seconds : {0.45, 0.5, 1.0}) {
        SCOPED_TRACE(seconds);
        const std::string file = media.tone("loop.ogg", seconds, 440, "-c:a libvorbis");
        const auto frames = static_cast<std::size_t>(std::llround(seconds * platform::kSampleRate));
        const std::vector<float> whole = sound.decode(MediaFolder::read(file), "loop.ogg")->samples().stereo();
        ASSERT_EQ(whole.size(), frames * 2);
        // Room for 2048 frames more than the file should have, and as many are asked for, so a
        // stream that adds samples at its end would return too high a count.
        std::vector<float> streamed(frames * 2 + 4096);
        EXPECT_EQ(sound.openStream(file)->read(streamed.data(), frames + 2048), frames);
        float largest = 0;
        for (std::size_t i = 2; i < whole.size(); i += 2) {
            // The steepest step between neighbouring frames of the left ear, which is the measure
            // for the join below.
            largest = std::max(largest, std::abs(whole[i] - whole[i - 2]));
        }
        // From the last frame back to the first the step may be little more than the steepest
        // inside the tone; a lost or added stretch would make a larger jump.
        EXPECT_LT(std::abs(whole.front() - whole[whole.size() - 2]), largest * 1.2F);
    }
}

TEST_F(SoundTest, DecodedSamplesKeepOneChannelUntilTheEarsDiffer)
{
    struct Case {
        const char* name;
        std::vector<float> stereo;
        std::size_t channels;
        std::vector<float> heard;  // Read back, within half a step of 16 bits.
    };
    // Samples are kept in 16 bits, so a difference of one millionth between the ears vanishes and
    // one channel is enough. The highest value is 32767 / 32768, which is what 1.5 is cut to,
    // while -2 becomes exactly -1.
    const std::vector<Case> cases = {
        {"both ears the same", {0.5F, 0.5F, -0.25F, -0.25F}, 1, {0.5F, 0.5F, -0.25F, -0.25F}},
        {"the same within 16 bits", {0.1F, 0.1F + 1e-6F}, 1, {0.1F, 0.1F}},
        {"ears differ from the start", {0.5F, -0.5F, 0.25F, 0.25F}, 2, {0.5F, -0.5F, 0.25F, 0.25F}},
        {"ears differ later", {0.5F, 0.5F, 0.25F, 0.25F, -1, 0}, 2, {0.5F, 0.5F, 0.25F, 0.25F, -1, 0}},
        {"beyond full scale clamped", {1.5F, 1.5F, -2, -2}, 1, {32767.0F / 32768, 32767.0F / 32768, -1, -1}},
        {"empty", {}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Once frame by frame and once in a single piece. In small pieces, the case whose ears
        // differ later has two frames stored as one channel before the third needs two, and those
        // earlier frames must still read back the same.
        for (const std::size_t chunk : {std::size_t{2}, c.stereo.size() + 2}) {
            platform::SoundSamples samples;
            for (std::size_t at = 0; at < c.stereo.size(); at += chunk) {
                samples.append(std::span(c.stereo).subspan(at, std::min(chunk, c.stereo.size() - at)));
            }
            samples.shrink();
            EXPECT_EQ(samples.channels(), c.channels);
            EXPECT_EQ(samples.frames(), c.stereo.size() / 2);
            // Three frames with two channels take 3 * 2 * 2 = 12 bytes; with one channel they
            // would take 6.
            EXPECT_EQ(samples.bytes(), c.stereo.size() / 2 * c.channels * sizeof(std::int16_t));
            const std::vector<float> heard = samples.stereo();
            ASSERT_EQ(heard.size(), c.heard.size());
            for (std::size_t i = 0; i < heard.size(); ++i) {
                EXPECT_NEAR(heard[i], c.heard[i], 0.5 / 32768) << "sample " << i;
            }
            std::vector<float> tail(2);
            // The empty case has no last frame, and back() on an empty list is undefined.
            if (samples.frames() > 0) {  // A frame read from the middle is that frame.
                samples.read(samples.frames() - 1, 1, tail.data());
                EXPECT_EQ(tail[0], heard[heard.size() - 2]);
                EXPECT_EQ(tail[1], heard.back());
            }
        }
    }
}

TEST_F(SoundTest, BytesThatAreNoSoundFailWithTheirName)
{
    const std::vector<std::uint8_t> junk(4000, 0x5a);
    try {
        (void)sound.decode(junk, "voice.ogg");
        FAIL() << "decoded junk";
    } catch (const platform::MediaError& e) {
        EXPECT_NE(std::string(e.what()).find("voice.ogg"), std::string::npos) << e.what();
    }
    // No bytes at all are an error as well, not a sound of length zero. A missing file is reported
    // when the stream is opened and not at the first read.
    EXPECT_THROW((void)sound.decode({}, "empty.ogg"), platform::MediaError);
    EXPECT_THROW((void)sound.openStream(media.path("missing.ogg")), platform::MediaError);
}

TEST_F(SoundTest, MixesOnTheVirtualClockAndCompletesOnTime)
{
    auto data = sound.decode(MediaFolder::read(media.tone("a.wav", 0.5)), "a.wav");
    sound.setCapture(true);
    // Starts at the beginning, at half volume.
    auto channel = sound.play(data, 0, 0.5F);
    int completions = 0;
    channel->setOnComplete(base::Task(nullptr, [&] { ++completions; }));

    run(0.25);
    const auto first = sound.takeOutput();
    // 15 steps of 735 frames are 11025, with two samples in each.
    EXPECT_EQ(first.size(), 2U * 11025);
    EXPECT_NEAR(peak(first), 0.0625, 0.002);  // Half of the tone's level.
    // Left and right carry the same mono tone, sample for sample.
    EXPECT_FLOAT_EQ(first[200], first[201]);
    // Index 200 is the left ear of frame 100. Its equality with the source shows that playing
    // starts with the first sample, without any delay.
    EXPECT_FLOAT_EQ(first[200], data->samples().stereo()[200] * 0.5F);
    EXPECT_NEAR(channel->position(), 0.25, 1e-3);
    EXPECT_EQ(completions, 0);

    // 29 steps have then passed, 21315 of the sound's 22050 frames.
    run(0.23);  // 14 frames: a frame short of the end.
    EXPECT_EQ(completions, 0);
    // The thirtieth step brings the count to exactly 22050, and completion must come with it and
    // not one step later.
    run(1.0 / 60);
    EXPECT_EQ(completions, 1) << "complete on the frame of its last sample";
    EXPECT_FALSE(channel->playing());
    (void)sound.takeOutput();
    run(0.5);
    EXPECT_EQ(peak(sound.takeOutput()), 0.0F) << "silence after the end";
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundTest, StoppedChannelsNeverCompleteAndTwoSoundsSum)
{
    auto data = sound.decode(MediaFolder::read(media.tone("a.wav", 0.3)), "a.wav");
    sound.setCapture(true);
    int completions = 0;
    auto a = sound.play(data, 0, 1.0F);
    auto b = sound.play(data, 0, 1.0F);
    a->setOnComplete(base::Task(nullptr, [&] { ++completions; }));
    run(0.1);
    // Both channels play the same tone from the same moment, so their peaks add up: 0.125 + 0.125.
    EXPECT_NEAR(peak(sound.takeOutput()), 0.25, 0.005);
    a->stop();
    // Long enough for the tone of 0.3 seconds to have ended, so a completion of the stopped
    // channel would have been counted.
    run(0.5);
    EXPECT_EQ(completions, 0);
}

TEST_F(SoundTest, BeyondTheAudibleVoicesSoundsRunSilentlyAndStillComplete)
{
    auto data = sound.decode(MediaFolder::read(media.tone("a.wav", 0.2)), "a.wav");
    std::vector<base::Ref<platform::SoundChannel>> channels;
    int completions = 0;
    // The loop includes the limit itself, so one sound more is started than can be heard, and the
    // last one is left without an audible voice.
    for (std::size_t i = 0; i <= platform::Mixer::kAudibleVoices; ++i) {
        channels.push_back(sound.play(data, 0, 1.0F));
        channels.back()->setOnComplete(base::Task(nullptr, [&] { ++completions; }));
    }
    EXPECT_TRUE(channels.front()->audible());
    EXPECT_FALSE(channels.back()->audible());
    run(0.25);
    // The inaudible channel is counted too: its time has to run on without being mixed.
    EXPECT_EQ(completions, static_cast<int>(channels.size()));
}

TEST_F(SoundTest, StreamsSeekToTheExactSample)
{
    const std::string file = media.tone("music.ogg", 2.0, 300, "-c:a libvorbis");
    auto whole = sound.decode(MediaFolder::read(file), "music.ogg");
    auto stream = sound.openStream(file);
    EXPECT_NEAR(stream->duration(), 2.0, 0.03);
    stream->seek(1.25);
    const std::vector<float> decoded = whole->samples().stereo();
    std::vector<float> got(std::size_t{2} * 1000);
    ASSERT_EQ(stream->read(got.data(), 1000), 1000U);
    // 1.25 seconds are frame 55125, and as each frame has two samples the index is 110250.
    const std::size_t at = 2 * static_cast<std::size_t>(1.25 * platform::kSampleRate);
    // The odd stride lands on left and right samples in turn, so both ears are compared.
    for (std::size_t i = 0; i < got.size(); i += 97) {
        EXPECT_NEAR(got[i], decoded[at + i], 1e-4) << i;
    }

    sound.setCapture(true);
    int completions = 0;
    // Starting at 1.5 of 2 seconds leaves half a second: 0.45 ends short of it, and the further
    // 0.1 goes past it.
    auto channel = sound.play(sound.openStream(file), 1.5, 1.0F);
    channel->setOnComplete(base::Task(nullptr, [&] { ++completions; }));
    run(0.45);
    EXPECT_EQ(completions, 0);
    run(0.1);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundTest, LoopsJoinTheirTurnsOnTheSampleAndReportEachTurn)
{
    // 0.49 s: every join falls inside a frame of the clock. Decoded and streamed alike, three turns
    // are the sound three times over, sample for sample with nothing between, then silence.
    const std::string file = media.tone("loop.ogg", 0.49, 330, "-c:a libvorbis");
    // 0.49 seconds are 21609 frames, or 29.4 steps, so the first turn ends within the thirtieth
    // step.
    auto data = sound.decode(MediaFolder::read(file), "loop.ogg");
    const std::vector<float> once = data->samples().stereo();
    const std::size_t frames = data->frames();
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "decoded");
        sound.setCapture(true);
        auto channel = streamed ? sound.play(sound.openStream(file), 0, 1.0F, 3) : sound.play(data, 0, 1.0F, 3);
        std::vector<double> turnEnds;
        int completions = 0;
        // The end of the turn is read inside the callback, while the channel is at that turn; a
        // later read could give that of the next.
        channel->setOnTurn(base::Task(nullptr, [&] { turnEnds.push_back(channel->turnEnd()); }));
        channel->setOnComplete(base::Task(nullptr, [&] { ++completions; }));
        run(0.5);
        ASSERT_EQ(turnEnds.size(), 1U) << "reported on the frame in which the turn ended";
        EXPECT_NEAR(turnEnds[0], 0.49, 0.005);
        // After 30 steps 22050 frames have been mixed, 441 more than one turn, which is 0.01
        // seconds into the second.
        EXPECT_NEAR(channel->position(), 0.01, 0.005) << "the next turn plays from its start";
        run(1.0);
        // Three turns give two reports, because the end of the last turn is told by the completion
        // instead.
        EXPECT_EQ(turnEnds.size(), 2U);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(channel->playing());
        const std::vector<float> out = sound.takeOutput();
        // 90 steps have passed, 66150 frames, while three turns need 64827; the rest must be
        // silence.
        ASSERT_EQ(out.size(), std::size_t{2} * 90 * 735);
        std::size_t sounding = 0;  // Frames that follow the file, turn after turn.
        // The count is tested first, which keeps both indexes within their lists. The remainder
        // leads back to the start of the file at each turn, and the loop stops at the first frame
        // that differs.
        while (sounding < 3 * frames && std::abs(out[sounding * 2] - once[(sounding % frames) * 2]) < 1e-4F &&
               std::abs(out[sounding * 2 + 1] - once[(sounding % frames) * 2 + 1]) < 1e-4F) {
            ++sounding;
        }
        EXPECT_EQ(sounding, 3 * frames) << "the turns part at frame " << sounding % frames << " of turn "
                                        << sounding / frames + 1;
        // Three turns of two samples a frame end at index 6 * frames.
        EXPECT_EQ(peak(std::vector<float>(out.begin() + static_cast<std::ptrdiff_t>(6 * frames), out.end())), 0.0F);
        sound.setCapture(false);
    }

    // For ever, until the count is given again: the present turn is then the last.
    auto channel = sound.play(data, 0, 1.0F, -1);
    int turns = 0;
    int completions = 0;
    channel->setOnTurn(base::Task(nullptr, [&] { ++turns; }));
    channel->setOnComplete(base::Task(nullptr, [&] { ++completions; }));
    // 2.1 seconds hold four whole turns of 0.49 and 0.14 of a fifth.
    run(2.1);
    EXPECT_EQ(turns, 4);
    EXPECT_TRUE(channel->playing());
    // Given in the middle of the fifth turn, which has about 0.35 seconds left, so the next half
    // second reaches its end.
    channel->setTurns(1);
    run(0.5);
    // The fifth turn ends with the completion and so adds no report.
    EXPECT_EQ(turns, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(channel->position(), 0.49, 0.005) << "it stays at the end of its last turn";
}

}  // namespace
