#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "platform/Device.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/SimulatedSound.h"
#include "support/FrameLoop.h"
#include "support/MediaFiles.h"
#include "support/Testing.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioSequence.h"

namespace {

using base::make;
using base::Ref;
using platform::headless::HeadlessDevice;
using testing_support::MediaFolder;
using velbric::animator::AnimatorManager;
using velbric::assets::Audio;
using velbric::assets::AudioEvent;
using velbric::assets::AudioManager;
using velbric::assets::AudioSequence;
using velbric::assets::AudioType;

constexpr double kFrame = 1.0 / 60;

/// Writes every event it gets as "<time> <id> <PLAY|STOP|FINISH>", time in frames.
class Journal : public base::Object, public velbric::assets::AudioListener {
public:
    explicit Journal(const HeadlessDevice& device) : _device(device) {}
    void onAudioEvent(const AudioEvent& event) override
    {
        static constexpr const char* kNames[] = {"PLAY", "STOP", "FINISH"};
        lines.push_back(std::to_string(_device.steps()) + " " + event.audio()->id() + " " + kNames[event.type()]);
        if (onEvent) {
            onEvent(event);
        }
    }
    std::vector<std::string> lines;
    std::function<void(const AudioEvent&)> onEvent;

private:
    const HeadlessDevice& _device;
};

class AudioTest : public testing_support::EngineTest {
protected:
    MediaFolder media;
    HeadlessDevice device{HeadlessDevice::Options{.gl = false}};
    testing_support::FrameLoop loop;
    Ref<Journal> journal = make<Journal>(device);
    platform::headless::SimulatedSound& sound =
        dynamic_cast<platform::headless::SimulatedSound&>(device.media().sound());

    void TearDown() override
    {
        AudioManager::reset();
        AnimatorManager::stop();
        EngineTest::TearDown();
    }

    /// An audio of one locale whose sound is a tone of `seconds` (30 frames: 0.5 s).
    Ref<Audio> audio(const std::string& id, double seconds = 0.5, std::int32_t type = AudioType::VOICE,
                     double declared = 0)
    {
        const std::string file = media.tone(id + ".wav", seconds);
        auto a = make<Audio>(id, "", velbric::assets::AudioLocales{{"en", {file, declared}}}, "en", type);
        a->loadResources();
        a->setListener(journal);
        return a;
    }
    void run(double seconds) { device.wait(loop, seconds); }
    /// The loudest sample mixed during the next `seconds`.
    float level(double seconds)
    {
        sound.setCapture(true);
        run(seconds);
        float peak = 0;
        for (float s : sound.takeOutput()) {
            peak = std::max(peak, std::abs(s));
        }
        sound.setCapture(false);
        return peak;
    }
    static constexpr float kTone = 0.125F;  // The level of ffmpeg's sine.
};

TEST_F(AudioTest, LoopCountsPlayTheSoundThatManyTimesWithOneEventAtEachEnd)
{
    auto a = audio("a");
    a->play(3);
    run(1.45);
    EXPECT_TRUE(a->playing());
    run(0.1);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"0 a PLAY", "90 a FINISH"}));
    EXPECT_FALSE(a->playing());

    journal->lines.clear();
    a->play(-1);
    run(5);
    EXPECT_TRUE(a->playing());
    EXPECT_EQ(journal->lines.size(), 1U) << "a negative count never finishes";

    // Without restart, a playing audio only takes the new count: this pass is its last.
    a->play(0, false);
    run(0.5);
    EXPECT_EQ(journal->lines.back().substr(journal->lines.back().size() - 6), "FINISH");
    EXPECT_EQ(journal->lines.size(), 2U);
}

TEST_F(AudioTest, LoopsJoinOnTheSampleSoThatTheirTurnsLoseNoFrame)
{
    // Two turns end at twice the sound's length, rounded up to a frame, also when each turn ends
    // inside a frame; decoded and streamed alike.
    struct Case {
        double seconds;
        bool streaming;
        int finish;  // Frames after the play.
    };
    for (const Case& c : {Case{0.5, false, 60}, Case{0.49, false, 59}, Case{0.49, true, 59}, Case{0.245, false, 30}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << (c.streaming ? " s streamed" : " s decoded"));
        const std::string file = media.tone("loop.ogg", c.seconds, 440, "-c:a libvorbis");
        auto a =
            make<Audio>("loop", "", velbric::assets::AudioLocales{{"en", {file, 0}}}, "en", AudioType::FX, c.streaming);
        a->loadResources();
        a->setListener(journal);
        journal->lines.clear();
        const int start = device.steps();
        a->play(2);
        run(0.25);
        const double into = a->time();
        EXPECT_NEAR(into, std::fmod(0.25, c.seconds), 0.02) << "time is within the present turn";
        run(1.0);
        ASSERT_EQ(journal->lines.size(), 2U);
        EXPECT_EQ(journal->lines[1], std::to_string(start + c.finish) + " loop FINISH");
        a->unloadResources();
    }

    // A fade-out goes on across a join, and stops the loop.
    auto hum = audio("hum", 0.49, AudioType::FX);
    journal->lines.clear();
    const int start = device.steps();
    hum->play(-1);
    run(0.4);
    hum->stop(0.3);
    run(0.5);
    EXPECT_FALSE(hum->playing());
    EXPECT_EQ(journal->lines, (std::vector<std::string>{std::to_string(start) + " hum PLAY",
                                                        std::to_string(start + 43) + " hum STOP"}));
}

TEST_F(AudioTest, TheObserverSeesEveryEventEvenWithoutAListener)
{
    std::vector<std::string> seen;
    AudioManager::observer = [&](const Audio& a, std::int32_t type) { seen.push_back(a.id() + std::to_string(type)); };
    auto a = audio("a");
    a->setListener(nullptr);
    a->play();
    run(0.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"a0", "a2"}));
}

TEST_F(AudioTest, DelayedStartsAreCancelledByStopsAndReplacedByPlays)
{
    auto a = audio("a");
    a->playDelayed(2);
    run(1);
    AudioManager::stop(AudioType::VOICE);
    run(3);
    EXPECT_TRUE(journal->lines.empty());

    a->playDelayed(2);
    a->stopDelayed(1);  // Ignored: the audio only waits.
    run(0.5);
    a->play();
    run(3);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"270 a PLAY", "300 a FINISH"}));
    EXPECT_THROW(a->playDelayed(-1), base::ArgumentError);
}

TEST_F(AudioTest, FadesRiseAndFallLinearlyOnTheFrameClock)
{
    auto a = audio("a", 4);
    a->play(0, true, 1);
    EXPECT_EQ(journal->lines, std::vector<std::string>{"0 a PLAY"});
    EXPECT_NEAR(level(0.25), 0.25 * kTone, 0.01);
    EXPECT_NEAR(level(0.25), 0.5 * kTone, 0.01);
    run(0.5);
    EXPECT_NEAR(level(0.25), kTone, 0.005);

    a->stop(1);
    EXPECT_NEAR(level(0.5), kTone, 0.01) << "the fade-out starts from full level";
    EXPECT_TRUE(a->playing());
    EXPECT_NEAR(level(0.25), 0.5 * kTone, 0.01);
    run(0.3);
    EXPECT_FALSE(a->playing());
    // Asked between frames 75 and 76, the fade belongs to frame 76, as a stop at a line's end
    // would: it leaves that frame's step out and ends sixty frames later.
    EXPECT_EQ(journal->lines.back(), "136 a STOP");

    // A stop without fade during a fade-out stops at once.
    journal->lines.clear();
    a->play();
    a->stop(1);
    run(0.2);
    a->stop();
    EXPECT_EQ(journal->lines.back(), "150 a STOP");
}

TEST_F(AudioTest, PauseKeepsThePlaceAndTheManagerActsByType)
{
    auto voice = audio("voice", 2);
    auto music = audio("music", 2, AudioType::MUSIC);
    voice->play();
    music->play();
    run(0.5);
    AudioManager::pause(true, AudioType::FX | AudioType::MUSIC);
    EXPECT_TRUE(music->paused());
    EXPECT_FALSE(voice->paused());
    EXPECT_EQ(music->time(), 0);
    run(1);
    music->pause(false);
    EXPECT_NEAR(music->time(), 0.5, 0.01) << "it goes on where it was";

    AudioManager::mute(true, AudioType::MUSIC);
    voice->stop();
    EXPECT_EQ(level(0.1), 0.0F);
    AudioManager::setVolume(0.5, AudioType::MUSIC);
    EXPECT_EQ(level(0.1), 0.0F) << "a muted type stays silent";
    AudioManager::mute(false, AudioType::MUSIC);
    EXPECT_NEAR(level(0.1), 0.5 * kTone, 0.005);
    EXPECT_TRUE(AudioManager::playing(AudioType::MUSIC));
    EXPECT_FALSE(AudioManager::playing(AudioType::VOICE));
}

TEST_F(AudioTest, ActivationResumesOnlyWhatItPaused)
{
    auto voice = audio("voice", 2);
    auto music = audio("music", 2, AudioType::MUSIC);
    voice->play();
    music->play();
    music->pause(true);  // The scene's own pause.
    AudioManager::pause(true, AudioType::ALL, true);
    EXPECT_TRUE(voice->paused());
    AudioManager::pause(false, AudioType::ALL, true);
    EXPECT_FALSE(voice->paused());
    EXPECT_TRUE(music->paused());
}

TEST_F(AudioTest, SoundsThatCannotBeHeardStillTakeTheirTimeAndFinish)
{
    // More sounds than the mixer has audible voices: every one finishes.
    std::vector<Ref<Audio>> many;
    auto first = audio("a");
    for (int i = 0; i < 40; ++i) {
        auto copy = base::cast<Audio>(first->duplicate());
        copy->setListener(journal);
        copy->play();
        many.push_back(copy);
    }
    run(0.6);
    EXPECT_EQ(std::count(journal->lines.begin(), journal->lines.end(), "30 a FINISH"), 40);

    // A file that cannot be decoded: reported once, at load or else at its first play, then
    // silence of its declared length at every play.
    journal->lines.clear();
    const std::string broken = media.path("broken.ogg");
    std::ofstream(broken) << "not a sound";
    auto bad = make<Audio>("bad", "", velbric::assets::AudioLocales{{"en", {broken, 1.0}}}, "en", AudioType::VOICE);
    bad->setListener(journal);
    EXPECT_THROW(bad->loadResources(), base::Error);
    std::vector<std::string> errors;
    base::log::setErrorHook([&](std::string_view text) { errors.emplace_back(text); });
    bad->play();
    EXPECT_TRUE(errors.empty()) << "reported at load already";
    run(1.1);
    // Played between frames 36 and 37, the silence counts from frame 37: sixty frames after it.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"36 bad PLAY", "97 bad FINISH"}));
    auto unloaded =
        make<Audio>("unloaded", "", velbric::assets::AudioLocales{{"en", {broken, 1.0}}}, "en", AudioType::VOICE);
    unloaded->play();
    unloaded->stop();
    unloaded->play();
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("Audio.loadResources(): unloaded - " + broken), std::string::npos) << errors[0];
}

TEST_F(AudioTest, SequencesPlayInOrderWithTheirSilences)
{
    auto a = audio("a");
    auto b = audio("b");
    auto c = audio("c");
    auto sequence = make<AudioSequence>(std::vector<Ref<Audio>>{a, b, c}, 0.5);
    EXPECT_NEAR(sequence->duration(), 2.5, 0.01);
    sequence->play(journal.get());
    run(2.6);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"0 a PLAY", "30 a FINISH", "60 b PLAY", "90 b FINISH",
                                                        "120 c PLAY", "150 c FINISH"}));
    EXPECT_FALSE(sequence->playing());

    journal->lines.clear();
    auto tight = make<AudioSequence>(std::vector<Ref<Audio>>{a, b, c});
    journal->onEvent = [&](const AudioEvent& e) {
        if (e.audio() == c.get() && e.type() == AudioEvent::FINISH) {
            EXPECT_FALSE(tight->playing());
        }
    };
    tight->play(journal.get());
    run(1.6);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"156 a PLAY", "186 b PLAY", "186 a FINISH", "216 c PLAY",
                                                        "216 b FINISH", "246 c FINISH"}));

    // Stopped in a silence: nothing more plays, and no event.
    journal->lines.clear();
    sequence->play(journal.get());
    run(0.55);
    sequence->stop();
    run(2);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"252 a PLAY", "282 a FINISH"}));
}

TEST_F(AudioTest, TypesAndMasksAreChecked)
{
    struct Case {
        std::int32_t value;
        bool mask;
        bool ok;
    };
    constexpr Case kCases[] = {{1, false, true}, {4, false, true}, {6, false, false}, {6, true, true},
                               {0, true, false}, {8, true, false}, {7, true, true},   {3, false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.mask ? " as a mask" : ""));
        if (c.ok) {
            EXPECT_NO_THROW(AudioType::check(c.value, c.mask));
        } else {
            try {
                AudioType::check(c.value, c.mask);
                ADD_FAILURE();
            } catch (const base::ArgumentError& e) {
                EXPECT_EQ(std::string(e.what()), "Invalid AudioType: " + std::to_string(c.value));
            }
        }
    }
    EXPECT_THROW(AudioManager::stop(0), base::ArgumentError);
    EXPECT_THROW((void)AudioManager::getVolume(3), base::ArgumentError);
}

TEST_F(AudioTest, LinesAreCheckedAtLoadAndDecodedAtFirstPlayWithinTheMemoryBudget)
{
    // 400 three-second lines: loading decodes none of them.
    const std::string file = media.tone("line.wav", 3.0);
    std::vector<Ref<Audio>> lines;
    for (int i = 0; i < 400; ++i) {
        lines.push_back(make<Audio>("line" + std::to_string(i), "", velbric::assets::AudioLocales{{"en", {file, 0}}},
                                    "en", AudioType::VOICE));
        lines.back()->loadResources();
    }
    EXPECT_EQ(Audio::residentBytes(), 0U);
    EXPECT_NEAR(lines[0]->duration(), 3.0, 0.01);
    const std::string vorbis = media.tone("line.ogg", 1.0, 440, "-c:a libvorbis");
    auto compressed =
        make<Audio>("ogg", "", velbric::assets::AudioLocales{{"en", {vorbis, 0}}}, "en", AudioType::VOICE);
    compressed->loadResources();
    EXPECT_NEAR(compressed->duration(), 1.0, 0.05);
    EXPECT_EQ(Audio::residentBytes(), 0U);

    // Decoded at its first play, the line sounds exactly as the whole file decoded at once.
    sound.setCapture(true);
    lines[0]->setListener(journal);
    lines[0]->play();
    const double bytes = static_cast<double>(Audio::residentBytes());
    EXPECT_NEAR(bytes, 3.0 * platform::kSampleRate * sizeof(std::int16_t), 4096.0);  // One channel, 16 bits.
    run(3.1);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"0 line0 PLAY", "180 line0 FINISH"}));
    const std::vector<float> heard = sound.takeOutput();
    sound.setCapture(false);
    const auto whole = sound.decode(MediaFolder::read(file), file);
    const auto firstSound = [](const std::vector<float>& v) {
        return std::find_if(v.begin(), v.end(), [](float x) { return x != 0; }) - v.begin();
    };
    const std::vector<float> decoded = whole->samples().stereo();
    const std::ptrdiff_t offset = firstSound(heard) - firstSound(decoded);
    ASSERT_GE(offset, 0);
    ASSERT_GE(heard.size(), offset + decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        ASSERT_FLOAT_EQ(heard[offset + i], decoded[i]) << "sample " << i;
    }

    // More lines played (and stopped) than the budget holds: the oldest are released to stay
    // within it, the one playing is kept whatever the budget, and a released line decodes again
    // when it plays.
    const std::size_t played = static_cast<std::size_t>(static_cast<double>(Audio::kSoundBudget) / bytes) + 8;
    ASSERT_LE(played, lines.size());
    for (std::size_t i = 0; i < played; ++i) {
        lines[i]->play();
        lines[i]->stop();
    }
    EXPECT_LE(Audio::residentBytes(), Audio::kSoundBudget);
    EXPECT_GT(Audio::residentBytes(), Audio::kSoundBudget - 2 * bytes);
    lines[0]->play();
    EXPECT_GT(level(0.2), kTone * 0.9F);
    lines[0]->stop();
    lines.clear();
}

/// Waits up to two seconds of real time for the samples decoded aside to come to `bytes` (within
/// a few frames of padding); what they came to.
std::size_t asideComesTo(double bytes)
{
    for (int i = 0; i < 400 && std::abs(static_cast<double>(Audio::asideBytes()) - bytes) > 4096.0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Audio::asideBytes();
}

// A line decoded aside is heard at its first play, which takes the samples decoded beside the
// loop; one whose locale changed meanwhile plays the new file; a decoding that failed on the
// worker is reported at the play, which runs as silence of the line's length. Until a play takes
// them, the samples count as decoded aside, and no longer once it has or they were dropped.
TEST_F(AudioTest, LinesDecodedAsidePlayTheirOwnFileAndReportAFailedDecodingAtPlay)
{
    const std::string en = media.tone("aside-en.wav", 1.0);
    const std::string es = media.tone("aside-es.wav", 2.0);
    auto line = make<Audio>("aside", "", velbric::assets::AudioLocales{{"en", {en, 0}}, {"es", {es, 0}}}, "en",
                            AudioType::VOICE);
    line->loadResources();
    line->decodeAside();
    line->decodeAside();  // Once is enough.
    EXPECT_EQ(Audio::residentBytes(), 0U) << "the loop holds nothing until the line plays";
    const double second = platform::kSampleRate * sizeof(std::int16_t);  // Of a mono line.
    EXPECT_NEAR(static_cast<double>(asideComesTo(second)), second, 4096.0) << "held aside, counted once";
    line->play();
    EXPECT_EQ(Audio::asideBytes(), 0U) << "the play took them";
    EXPECT_GT(level(0.3), kTone * 0.9F);
    EXPECT_NEAR(static_cast<double>(Audio::residentBytes()), second, 4096.0);
    line->stop();

    auto unheard = make<Audio>("unheard", "", velbric::assets::AudioLocales{{"en", {es, 0}}}, "en", AudioType::VOICE);
    unheard->loadResources();
    unheard->decodeAside();
    EXPECT_NEAR(static_cast<double>(asideComesTo(2 * second)), 2 * second, 4096.0);
    unheard->unloadResources();
    EXPECT_EQ(asideComesTo(0), 0U) << "an unload drops them";

    auto other = make<Audio>("other", "", velbric::assets::AudioLocales{{"en", {en, 0}}, {"es", {es, 0}}}, "en",
                             AudioType::VOICE);
    other->loadResources();
    other->decodeAside();
    other->setLocale("es");
    other->play();
    EXPECT_NEAR(static_cast<double>(Audio::residentBytes()), 3 * second, 4096.0) << "the Spanish line, 2 s";
    EXPECT_EQ(asideComesTo(0), 0U) << "the English samples went unheard";
    other->stop();

    const std::string gone = media.tone("gone.wav", 1.0);
    auto broken = make<Audio>("gone", "", velbric::assets::AudioLocales{{"en", {gone, 1.0}}}, "en", AudioType::VOICE);
    broken->loadResources();
    std::ofstream(gone, std::ios::trunc) << "not a sound any more";
    broken->decodeAside();
    std::vector<std::string> errors;
    base::log::setErrorHook([&](std::string_view text) { errors.emplace_back(text); });
    broken->setListener(journal);
    const auto at = device.steps();
    broken->play();
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("Audio.play(): gone - " + gone), std::string::npos) << errors[0];
    run(1.1);
    // Its silence counts from the frame after the step count read (see the silent file above).
    EXPECT_EQ(journal->lines, (std::vector<std::string>{std::to_string(at) + " gone PLAY",
                                                        std::to_string(at + 1 + 60) + " gone FINISH"}));
}

TEST_F(AudioTest, LocaleSwitchesKeepASharedFileAndReloadAnother)
{
    const std::string shared = media.tone("shared.wav", 0.5);
    const std::string spanish = media.tone("es.wav", 1.0);
    auto a = make<Audio>("a", "",
                         velbric::assets::AudioLocales{{"en", {shared, 0}}, {"fr", {shared, 0}}, {"es", {spanish, 0}}},
                         "en", AudioType::VOICE);
    a->setListener(journal);
    a->loadResources();
    a->play();
    a->setLocale("fr");
    EXPECT_TRUE(a->playing());
    EXPECT_NEAR(a->duration(), 0.5, 0.01);
    a->setLocale("es");
    EXPECT_EQ(journal->lines.back(), "0 a STOP");
    EXPECT_NEAR(a->duration(), 1.0, 0.01);
    EXPECT_EQ(a->file(), spanish);
}

TEST_F(AudioTest, StreamedMusicPlaysLoopsAndReopensAtEachStart)
{
    const std::string file = media.tone("music.ogg", 0.5, 330, "-c:a libvorbis");
    auto music =
        make<Audio>("music", "", velbric::assets::AudioLocales{{"en", {file, 0}}}, "en", AudioType::MUSIC, true);
    music->setListener(journal);
    music->loadResources();  // Nothing to load ahead for a stream.
    music->play(2);
    EXPECT_NEAR(music->duration(), 0.5, 0.02);
    EXPECT_NEAR(level(0.3), kTone, 0.01);
    run(0.75);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"0 music PLAY", "60 music FINISH"}));
}

TEST_F(AudioTest, AFileCutShortPlaysWhatItHoldsThenSilenceAndSaysSoOnce)
{
    // A download that broke off: the file holds about the first second of its two. Streamed
    // (music) and decoded (lines) alike, what is left is heard, the rest of the length runs as
    // silence, FINISH comes at the length the scene file gives, and standard error names the file.
    for (const bool streaming : {true, false}) {
        SCOPED_TRACE(streaming ? "streamed" : "decoded");
        const std::string id = streaming ? "music" : "line";
        const std::string file = media.tone(id + ".ogg", 2.0, 330, "-c:a libvorbis");
        const auto sound = MediaFolder::oggSoundStart(file);
        std::filesystem::resize_file(file, sound + (std::filesystem::file_size(file) - sound) / 2);
        auto cut =
            make<Audio>(id, "", velbric::assets::AudioLocales{{"en", {file, 2.0}}}, "en", AudioType::MUSIC, streaming);
        cut->setListener(journal);
        cut->loadResources();
        std::vector<std::string> errors;
        base::log::setErrorHook([&](std::string_view text) { errors.emplace_back(text); });
        journal->lines.clear();
        const int start = device.steps();
        cut->play(2);
        EXPECT_NEAR(level(0.4), kTone, 0.01) << "what the file holds is heard";
        run(1.2);
        EXPECT_LT(level(0.3), 0.001F) << "then silence";
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_NE(errors[0].find("Audio.play(): " + id + " - " + file), std::string::npos) << errors[0];
        EXPECT_TRUE(cut->playing()) << "it keeps its length";
        run(2.2);
        ASSERT_EQ(journal->lines.size(), 2U) << "PLAY, then one FINISH after both loops";
        // Each pass's silence begins in the frame in which the mixer is seen to have run out of
        // the file, up to a frame after it did: two passes of 120 frames, and at most one more
        // frame for each.
        const std::string& finish = journal->lines[1];
        EXPECT_EQ(finish.substr(finish.find(' ')), " " + id + " FINISH");
        EXPECT_GE(std::stoi(finish), start + 240) << finish;
        EXPECT_LE(std::stoi(finish), start + 242) << finish;
        EXPECT_EQ(errors.size(), 1U) << "said once, not at every loop";
        base::log::setErrorHook(nullptr);
    }
}

class AudioWithoutDeviceTest : public testing_support::EngineTest {};

TEST_F(AudioWithoutDeviceTest, SoundsRunOnTheFrameClock)
{
    ASSERT_FALSE(platform::hasMedia());
    int finished = 0;
    struct Counter : base::Object, velbric::assets::AudioListener {
        int* finished;
        void onAudioEvent(const AudioEvent& e) override { *finished += e.type() == AudioEvent::FINISH ? 1 : 0; }
    };
    auto counter = make<Counter>();
    counter->finished = &finished;
    auto a = make<Audio>("a", "", velbric::assets::AudioLocales{{"en", {"a.ogg", 0.5}}}, "en", AudioType::FX);
    a->setListener(counter);
    a->play();
    for (int i = 0; i < 29; ++i) {
        AnimatorManager::update(kFrame);
    }
    EXPECT_EQ(finished, 0);
    AnimatorManager::update(kFrame);
    AnimatorManager::update(kFrame);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(a->playing());
}

}  // namespace
