/*
 * Renders tunes, effects and songs to files through the fixture's options, then reads them back as
 * mono samples to check length, loudness, peaks, pitch and the step from the last sample to the
 * first. Note parsing and rate conversion are checked directly on values in memory. Two renders
 * are compared byte by byte, with the cache directory removed between them. The pitch of a sung
 * note is measured by autocorrelation over a short window.
 */
#include <cmath>
#include <fstream>
#include <sstream>

#include "MediaTesting.h"
#include "media/Music.h"
#include "media/Sound.h"

using namespace content::media;

namespace {

class SoundTest : public media_testing::MediaTest {};

std::string bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Both tracks fill the eight beats: the melody has six notes of one beat and one of two, the bass
// two of four. The loop test relies on this for its 4 seconds.
Tune lullaby()
{
    return Tune{.id = "lullaby",
                .tempo = 120,
                .beats = 8,
                .loop = true,
                .tracks = {Track{.instrument = "music_box", .notes = parseNotes("c5 e5 g5 e5 f5 d5 b4:2")},
                           Track{.instrument = "acoustic_bass", .notes = parseNotes("c3:4 g2:4"), .volume = 0.6}}};
}

TEST_F(SoundTest, NotesReadPitchesLengthsRestsAndChords)
{
    // A note without a length takes the last one given, and so does a rest. So c4 starts at 0,
    // e4:2 at 1, the rest at 3 for two beats, the chord at 5 and g4 at 5.5, still half a beat
    // long. The rest leaves no entry and the chord leaves two, which makes five.
    auto notes = parseNotes("c4 e4:2 r f#3+bb3:0.5 g4");
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[0].pitch, 60);
    EXPECT_EQ(notes[1].pitch, 64);
    EXPECT_DOUBLE_EQ(notes[1].length, 2);
    EXPECT_EQ(notes[2].pitch, 54);  // the rest took beats 3 to 5
    EXPECT_DOUBLE_EQ(notes[2].start, 5);
    EXPECT_EQ(notes[3].pitch, 58);
    EXPECT_DOUBLE_EQ(notes[3].start, 5);
    EXPECT_DOUBLE_EQ(notes[4].start, 5.5);
    EXPECT_DOUBLE_EQ(notes[4].length, 0.5);
    // An unknown letter, a missing octave, a length that is no number, a length of zero and a
    // two-digit octave must each be refused.
    for (const char* bad : {"h4", "c", "c4:x", "c4:0", "c44"}) {
        EXPECT_THROW(parseNotes(bad), MediaError) << bad;
    }
}

TEST_F(SoundTest, ALoopingTuneIsExactlyItsBeatsAndJoinsWithoutAClick)
{
    RenderedFile out = renderTune(lullaby(), options);
    EXPECT_NEAR(out.duration, 4.0, 0.001);  // 8 beats at 120 per minute
    // With one channel, neighbouring samples are neighbours in time, which the step comparison
    // below needs.
    Sound s = readSound(out.file, kRate, 1);
    EXPECT_NEAR(s.seconds(), out.duration, 0.001);
    // The step across the join is no bigger than the steps the tune takes anywhere else.
    double largest = 0;
    for (std::size_t i = 1; i < s.samples.size(); ++i) {
        largest = std::max(largest, static_cast<double>(std::abs(s.samples[i] - s.samples[i - 1])));
    }
    double join = std::abs(s.samples.front() - s.samples.back());
    // The join may take half the largest step; 1e-4 is a small allowance on top.
    EXPECT_LT(join, largest * 0.5 + 1e-4);
    // Music sits well below voices.
    EXPECT_LT(loudness(s), -23);
}

// A sound played looping: notes last exactly their list, a closing rest too, with what rings past
// their end (even for several turns of a short loop) folded onto their start; a synthesised swell
// lies over itself half its length on, never silent. Each joins without a step.
TEST_F(SoundTest, ALoopingEffectLastsItsLoopAndJoinsWithoutAClick)
{
    struct Case {
        Effect effect;
        double seconds;
    };
    // The expected seconds follow from half a second a beat: four half beats make 2 beats and 1.0
    // s, while 0.15 + 0.15 makes 0.3 beats and 0.15 s. The whoosh gives its length in seconds
    // directly.
    const Case kCases[] = {
        {Effect{.id = "steps",
                .kind = "notes",
                .notes = Track{.instrument = "woodblock", .notes = parseNotes("c4:0.5 r:0.5 d4:0.5 r:0.5")},
                .loop = true,
                .beats = noteListBeats("c4:0.5 r:0.5 d4:0.5 r:0.5")},
         1.0},
        {Effect{.id = "ringing",
                .kind = "notes",
                .notes = Track{.instrument = "glockenspiel", .notes = parseNotes("c6:0.15 g5:0.15")},
                .loop = true,
                .beats = noteListBeats("c6:0.15 g5:0.15")},
         0.15},
        {Effect{.id = "wind", .kind = "whoosh", .length = 3, .loop = true}, 3.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.effect.id);
        RenderedFile out = renderEffect(c.effect, options);
        EXPECT_NEAR(out.duration, c.seconds, 0.001);
        Sound s = readSound(out.file, kRate, 1);
        float largest = 0;
        for (std::size_t i = 1; i < s.samples.size(); ++i) {
            largest = std::max(largest, std::abs(s.samples[i] - s.samples[i - 1]));
        }
        EXPECT_LE(std::abs(s.samples.front() - s.samples.back()), largest);
    }
    Sound wind = readSound(renderEffect(kCases[2].effect, options).file, kRate, 1);
    // Ten equal parts, about 0.3 s each for the 3 s wind. The division rounds down, so up to nine
    // samples at the end are left out.
    const std::size_t tenth = wind.samples.size() / 10;
    for (std::size_t at = 0; at + tenth <= wind.samples.size(); at += tenth) {
        Sound part{.rate = kRate,
                   .channels = 1,
                   .samples = {wind.samples.begin() + static_cast<long>(at),
                               wind.samples.begin() + static_cast<long>(at + tenth)}};
        // Loudness over the whole sound could hide a gap, so each part is held to within 6 of it.
        EXPECT_GT(loudness(part), loudness(wind) - 6) << "a tenth from " << at;
    }
}

TEST_F(SoundTest, AFixedSeedRendersTheSameBytes)
{
    RenderedFile first = renderTune(lullaby(), options);
    std::string a = bytes(first.file);
    // Without this the second render could be answered from the cache and prove nothing. The first
    // file's bytes are already held in a string, so the comparison does not need the file any
    // more.
    std::filesystem::remove_all(options.cacheDir);
    EXPECT_EQ(bytes(renderTune(lullaby(), options).file), a);
    Effect sparkle{.id = "fx", .kind = "sparkle"};
    std::string b = bytes(renderEffect(sparkle, options).file);
    std::filesystem::remove_all(options.cacheDir);
    EXPECT_EQ(bytes(renderEffect(sparkle, options).file), b);
}

TEST_F(SoundTest, ResamplingKeepsATonesShapeAndDropsWhatTheNewRateCannotHold)
{
    struct Case {
        int from, to;
        double hertz;
        bool kept;
    };
    // A voice's odd rate up to the build's, and down; a tone above the lower rate's half is dropped.
    constexpr Case kCases[] = {{17120, kRate, 1000, true},
                               {11025, kRate, 3000, true},
                               {kRate, 16000, 1000, true},
                               {kRate, 16000, 10000, false}};
    for (const Case& c : kCases) {
        Sound tone{.rate = c.from, .channels = 1, .samples = {}};
        const int frames = c.from / 2;  // half a second
        for (int i = 0; i < frames; ++i) {
            tone.samples.push_back(static_cast<float>(0.5 * std::sin(2 * M_PI * c.hertz * i / c.from)));
        }
        Sound out = convert(tone, c.to, 1);
        ASSERT_EQ(out.rate, c.to);
        // Half a second must stay half a second: 17120 gives 8560 frames in and kRate / 2 out,
        // rounded to the nearest frame.
        ASSERT_EQ(out.frames(), static_cast<std::size_t>(std::llround(frames * (double(c.to) / c.from))));
        double error = 0, power = 0;
        std::size_t inside = out.frames() / 10;  // the ends lack half their taps
        for (std::size_t i = inside; i < out.frames() - inside; ++i) {
            // A dropped tone is compared with silence, so whatever is left of it counts as error.
            double want = c.kept ? 0.5 * std::sin(2 * M_PI * c.hertz * static_cast<double>(i) / c.to) : 0;
            error += (out.samples[i] - want) * (out.samples[i] - want);
            // The mean square of a sine with amplitude 0.5 is 0.25 / 2. It is added for a dropped
            // tone too, so the ratio is measured against the tone that went in.
            power += 0.25 / 2;
        }
        // In decibels: a kept tone may be off by at most a hundred-thousandth of its power, and a
        // dropped one may leave at most a hundredth.
        EXPECT_LT(10 * std::log10(error / power), c.kept ? -50 : -20) << c.from << " to " << c.to << ", " << c.hertz;
    }
    // A steady level stays itself to the very ends, where the taps are cut.
    Sound level{.rate = 17120, .channels = 2, .samples = std::vector<float>(std::size_t{2} * 4000, 0.25f)};
    Sound out = convert(level, kRate, 2);
    for (float v : out.samples) {
        ASSERT_NEAR(v, 0.25f, 1e-5f);
    }
}

TEST_F(SoundTest, EveryEffectKindSoundsForItsLength)
{
    for (const std::string& kind : effectKinds()) {
        Effect e{.id = "fx_" + kind, .kind = kind};
        RenderedFile out = renderEffect(e, options);
        EXPECT_GT(out.duration, 0.02) << kind;
        EXPECT_LT(out.duration, 1.5) << kind;
        Sound s = readSound(out.file, kRate, 1);
        EXPECT_GT(loudness(s), -30) << kind;
        float peak = 0;
        for (float v : s.samples) {
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_LT(peak, 0.9f) << kind;  // nothing harsh
    }
    Effect chime{
        .id = "fx_notes", .kind = "notes", .notes = Track{.instrument = "celesta", .notes = parseNotes("c6 g6")}};
    EXPECT_GT(renderEffect(chime, options).duration, 0.5);
    EXPECT_THROW(renderEffect(Effect{.id = "x", .kind = "explosion"}, options), MediaError);
    Tune odd = lullaby();
    // A track holds its instrument as plain text, so a wrong name shows up only when the tune is
    // rendered.
    odd.tracks[0].instrument = "kazoo";
    EXPECT_THROW(renderTune(odd, options), MediaError);
}

/// The pitch of `sound` (mono) over 50 ms from `at` seconds: the shortest period whose
/// autocorrelation comes near the best one.
double pitchAt(const Sound& sound, double at)
{
    // The sound must run on for at least 60 ms after `at`: the 50 ms window plus the longest lag
    // of 10 ms.
    const auto from = static_cast<std::size_t>(at * sound.rate);
    const auto window = static_cast<std::size_t>(0.05 * sound.rate);
    std::vector<double> r;
    // Lags in samples for 600 Hz and 100 Hz, the range in which a pitch can be found.
    const auto shortest = static_cast<std::size_t>(sound.rate / 600),
               longest = static_cast<std::size_t>(sound.rate / 100);
    double best = 0;
    // Lags below the shortest are stored too, so that r is indexed by lag, but they do not count
    // towards the best: at lag 0 any sound matches itself.
    for (std::size_t lag = 0; lag <= longest; ++lag) {
        double sum = 0, a = 0, b = 0;
        for (std::size_t i = from; i < from + window; ++i) {
            sum += double{sound.samples[i]} * sound.samples[i + lag];
            a += double{sound.samples[i]} * sound.samples[i];
            b += double{sound.samples[i + lag]} * sound.samples[i + lag];
        }
        // Dividing by the energy of both windows keeps a change in volume from shifting the peaks.
        // The small term avoids a division by zero in silence.
        r.push_back(sum / std::sqrt(a * b + 1e-12));
        if (lag >= shortest) {
            best = std::max(best, r.back());
        }
    }
    // Twice a period matches about as well as the period itself, so taking the best lag alone
    // could give a pitch an octave low. The first local peak within 90% of the best is taken
    // instead. The bounds keep both neighbours inside r.
    for (std::size_t lag = shortest + 1; lag < longest; ++lag) {
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            return sound.rate / static_cast<double>(lag);
        }
    }
    // No peak was found; 0 is far outside the range the caller accepts, so its check fails.
    return 0;
}

TEST_F(SoundTest, ASungTuneHasEachSyllableOnItsNoteInBothLanguagesAndLastsAsLongAsTheTune)
{
    const Tune tune{.id = "song",
                    .tempo = 60,
                    .beats = 4,
                    .loop = true,
                    .tracks = {Track{.instrument = "acoustic_bass", .notes = parseNotes("c2:4"), .volume = 0.1}}};
    const double plain = renderTune(tune, options).duration;
    for (Language language : {Language::En, Language::Es}) {
        // At 60 beats per minute a beat is a second: the rest lasts until 1 s, c4 until 2 s and g4
        // until 4 s. The rest takes no syllable, so two are enough.
        const Singing singing{
            .speaker = "mippo", .language = language, .notes = parseNotes("r:1 c4:1 g4:2"), .syllables = {"la", "la"}};
        const RenderedFile sung = renderSong(tune, singing, options);
        EXPECT_NEAR(sung.duration, plain, 0.01) << languageCode(language);
        const Sound s = readSound(sung.file, kRate, 1);
        // Both windows open shortly after their note starts and close well before it ends. The 6%
        // tolerance is about a semitone.
        for (const auto& [at, hz] : {std::pair{1.15, 261.6}, std::pair{2.1, 392.0}}) {
            EXPECT_NEAR(pitchAt(s, at), hz, hz * 0.06) << languageCode(language) << " at " << at << " s";
        }
        Singing missing = singing;
        missing.syllables.pop_back();
        EXPECT_THROW(renderSong(tune, missing, options), MediaError) << "a note without its syllable";
    }
}

}  // namespace
