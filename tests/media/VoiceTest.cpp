/*
 * Renders short spoken lines with renderVoice and judges the outcome from the files it writes:
 * their length, loudness, bytes and place in the cache. The tests pass the fixture's options,
 * whose cacheDir holds finished lines and whose dataDir may hold recordings that take the place of
 * synthesis. A test that needs a fresh synthesis must therefore empty the cache first, and one
 * that needs a recording must write it before it renders the line.
 */
#include <sys/stat.h>

#include <cmath>
#include <fstream>

#include "MediaTesting.h"
#include "media/Sound.h"

using namespace content::media;

namespace {

class VoiceTest : public media_testing::MediaTest {};

TEST_F(VoiceTest, BothLanguagesGiveTrimmedLevelledLinesOfTheirTrueLength)
{
    for (Language language : {Language::En, Language::Es}) {
        VoiceLine line{.id = "vo_find_hammers",
                       .text = language == Language::En ? "Find all the hammers!" : "¡Busca todos los martillos!",
                       .language = language,
                       .speaker = "mippo"};
        RenderedFile out = renderVoice(line, options);
        Sound decoded = readSound(out.file, kRate, 1);
        // The duration given back must agree within 2 ms with the decoded file, so callers can
        // time a scene without decoding the sound.
        EXPECT_NEAR(out.duration, decoded.seconds(), 0.002) << languageCode(language);
        EXPECT_GT(out.duration, 0.8);
        EXPECT_LT(out.duration, 4.0);
        // No silence at the ends: the first and last 60 ms already sound.
        auto edge = static_cast<std::size_t>(0.06 * kRate);
        // Mean square of the samples in one 60 ms window. The limit of 1e-6 equals an RMS of
        // 0.001, about 60 dB below full scale, so even a soft consonant passes where digital
        // silence does not.
        auto energy = [&](std::size_t from) {
            double sum = 0;
            for (std::size_t i = from; i < from + edge; ++i) {
                sum += decoded.samples[i] * decoded.samples[i];
            }
            return sum / static_cast<double>(edge);
        };
        EXPECT_GT(energy(0), 1e-6);
        EXPECT_GT(energy(decoded.frames() - edge), 1e-6);
        EXPECT_NEAR(loudness(decoded), -16, 2.5);
    }
}

TEST_F(VoiceTest, SpeakersSoundApartAndRepeatRendersComeFromTheCache)
{
    VoiceLine a{.id = "a", .text = "Hello, friend!", .speaker = "bommi"};
    VoiceLine b = a;
    // The speaker is the sole difference between the two lines, so different paths show that the
    // speaker takes part in choosing the file.
    b.speaker = "chick";
    RenderedFile fa = renderVoice(a, options), fb = renderVoice(b, options);
    EXPECT_NE(fa.file, fb.file);
    // A hit renews the entry's time (for pruning) but writes nothing: the file is the same one.
    auto inode = [](const std::filesystem::path& f) {
        struct stat st {};
        ::stat(f.c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode(fa.file);
    RenderedFile again = renderVoice(a, options);
    EXPECT_EQ(again.file, fa.file);
    // An equal path alone would not prove a hit: a file rendered again and renamed into place
    // keeps its path but has another inode.
    EXPECT_EQ(inode(again.file), before);
    EXPECT_DOUBLE_EQ(again.duration, fa.duration);
}

TEST_F(VoiceTest, ALineSoundsTheSameWhateverWasSpokenBeforeIt)
{
    auto bytes = [](const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (Language language : {Language::En, Language::Es}) {
        VoiceLine line{.id = "vo_hi",
                       .text = language == Language::En ? "Hi, I'm Mippo! Tap a picture to play!"
                                                        : "¡Hola, soy Mippo! ¡Toca un dibujo para jugar!",
                       .language = language,
                       .speaker = "mippo"};
        const std::string first = bytes(renderVoice(line, options).file);
        // Other speakers and sentences in between, as a build of many scenes on several threads has them.
        for (const char* other : {"bommi", "chick", "martian", "dozy", "narrator"}) {
            // The copy keeps the id and language, so just the speaker and the text vary in
            // between.
            VoiceLine between = line;
            between.speaker = other;
            between.text = language == Language::En ? "What a long and windy day, isn't it?"
                                                    : "¿Qué día tan largo y ventoso, verdad?";
            renderVoice(between, options);
        }
        // Without this the second call could be answered from the cache and the comparison would
        // prove nothing. The first file's bytes are already in memory, so removing it loses
        // nothing.
        std::filesystem::remove_all(options.cacheDir);
        const std::string again = bytes(renderVoice(line, options).file);
        // Compared as a plain truth value, so a failure prints two sizes rather than two whole
        // binary files.
        EXPECT_TRUE(again == first) << languageCode(language) << ": " << first.size() << " bytes, then "
                                    << again.size();
    }
}

TEST_F(VoiceTest, ErrorsNameTheLine)
{
    VoiceLine tooLong{.id = "vo_long", .text = "This sentence is far too long to fit in half a second.", .within = 0.5};
    try {
        renderVoice(tooLong, options);
        FAIL() << "an overrun must fail";
    } catch (const MediaError& e) {
        EXPECT_NE(std::string(e.what()).find("vo_long"), std::string::npos) << e.what();
    }
    // Same id and text with a wider limit: this passes, so it was the half second that made the
    // first call throw.
    VoiceLine fits = tooLong;
    fits.within = 10;
    EXPECT_NO_THROW(renderVoice(fits, options));
    VoiceLine stranger{.id = "x", .text = "Hi", .speaker = "nobody"};
    EXPECT_THROW(renderVoice(stranger, options), MediaError);
    VoiceLine empty{.id = "y", .text = "", .speaker = "mippo"};
    EXPECT_THROW(renderVoice(empty, options), MediaError);
}

TEST_F(VoiceTest, ARecordingReplacesTheSynthesisedLine)
{
    // A two-second tone with silence around it stands for a recording.
    Sound tone{.rate = 22050, .channels = 1, .samples = std::vector<float>(std::size_t{22050} * 4, 0.0f)};
    // The tone fills samples 11,025 to 55,124 of 88,200: half a second of silence, two seconds of
    // tone at about 175 Hz, then a second and a half of silence.
    for (std::size_t i = 0; i < std::size_t{22050} * 2; ++i) {
        tone.samples[11025 + i] = 0.3f * static_cast<float>(std::sin(static_cast<double>(i) * 0.05));
    }
    // A recording is found by language folder and line id, here es and vo_hello, and not by the
    // text.
    std::filesystem::create_directories(options.dataDir / "recordings" / "es");
    writeOgg(tone, options.dataDir / "recordings" / "es" / "vo_hello.ogg");
    VoiceLine line{.id = "vo_hello", .text = "Hola", .language = Language::Es, .speaker = "narrator"};
    RenderedFile out = renderVoice(line, options);
    EXPECT_NEAR(out.duration, 2.0, 0.05);  // the tone, its silence trimmed to a short lead-in
    line.language = Language::En;
    line.text = "Hello";
    // The limit lies well under the recording's two seconds, so picking the Spanish file for the
    // English line would fail here.
    EXPECT_LT(renderVoice(line, options).duration, 1.6);  // no English recording: synthesised
}

}  // namespace
