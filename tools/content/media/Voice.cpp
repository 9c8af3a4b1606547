// Voice lines: English through flite, Spanish through espeak-ng, or a recording of ours when one exists.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "Media.h"
#include "Music.h"
#include "RenderCache.h"
#include "Sound.h"
#include "Speakers.h"
#include "base/ChildProcess.h"

namespace content::media {

namespace {

/// A line takes well under a second to say; a speaker that has not finished after this long hangs.
constexpr auto kVoiceTimeLimit = std::chrono::seconds(120);

// Turns a failed lookup into a MediaError, so callers get a reference and need no null check. Both
// renderers call it before they touch the cache, so an unknown name fails even when a finished
// file is stored.
const Speaker& speakerNamed(const std::string& name)
{
    if (const Speaker* s = findSpeaker(name)) {
        return *s;
    }
    throw MediaError("Unknown speaker - " + name);
}

/// kidora-voice, built beside every program that renders voices; looked up once.
const std::string& voiceTool()
{
    static const std::string tool = [] {
        std::error_code error;
        // With the `error` argument a failed read does not throw; the lookup then falls through to
        // the path set at build time.
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            if (auto beside = self.parent_path() / "kidora-voice"; std::filesystem::exists(beside)) {
                return beside.string();
            }
        }
        return std::string(KIDORA_VOICE_TOOL);
    }();
    return tool;
}

/// Says `text` in a kidora-voice process of its own (see voice/VoiceMain.cpp for why a process);
/// with `hz` above 0 it sings it, held near that pitch and drawn out by `stretch`.
Sound speak(const Speaker& who, Language language, const std::string& text, double hz = 0, double stretch = 1)
{
    const std::string& tool = voiceTool();
    std::vector<std::string> command{tool, languageCode(language), who.name, text};
    // Pitch and stretch go together or not at all: four arguments mean plain speech, six mean
    // singing. With `hz` at 0 the stretch is ignored.
    if (hz > 0) {
        command.push_back(std::to_string(hz));
        command.push_back(std::to_string(stretch));
    }
    auto run = base::ChildProcess::run(command, kVoiceTimeLimit);
    if (!run.started) {
        throw MediaError("The voice could not start - " + tool + ": " + run.error);
    }
    if (run.timedOut) {
        throw MediaError("The voice did not finish within " + std::to_string(kVoiceTimeLimit.count()) + " s - " + text);
    }
    // Tested ahead of the general failure below, so that the message can name the flite or
    // espeak-ng voice that is absent.
    if (run.exitCode == static_cast<int>(VoiceExit::VoiceMissing)) {
        throw MediaError(std::string("The voice is missing - ") +
                         (language == Language::En ? who.fliteVoice : who.espeakVoice));
    }
    const std::string& bytes = run.output;
    if (run.exitCode != static_cast<int>(VoiceExit::Spoken) || bytes.size() < sizeof(int)) {
        throw MediaError(std::string(language == Language::En ? "The English" : "The Spanish") +
                         " voice could not speak - " + text);
    }
    int rate = 0;
    // The output is a native int with the sample rate, then native 16-bit mono samples. They are
    // copied out with memcpy because nothing aligns them within the string.
    std::memcpy(&rate, bytes.data(), sizeof rate);
    Sound s{.rate = rate, .channels = 1, .samples = {}};
    // Integer division drops an odd trailing byte. Output that holds only the rate gives a sound
    // with no samples, not an error.
    const std::size_t count = (bytes.size() - sizeof rate) / sizeof(short);
    s.samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        short v = 0;
        std::memcpy(&v, bytes.data() + sizeof rate + i * sizeof(short), sizeof v);
        s.samples.push_back(static_cast<float>(v / 32768.0));
    }
    return s;
}

std::filesystem::path findRecording(const VoiceLine& line, const RenderOptions& options)
{
    std::filesystem::path dir = options.dataDir / "recordings" / languageCode(line.language);
    // The order is the preference: with both an .ogg and a .wav for one id, the .ogg is used. An
    // empty result means no recording.
    for (const char* ext : {".ogg", ".wav", ".flac", ".mp3", ".m4a", ".opus"}) {
        std::filesystem::path p = dir / (line.id + ext);
        if (!line.id.empty() && std::filesystem::exists(p)) {
            return p;
        }
    }
    return {};
}

/// The pitch of a voiced mono sound in Hz (the median of its voiced moments), or 0 when none is
/// voiced. Each moment takes the shortest period whose autocorrelation comes near the best, so
/// that a period twice too long is not taken for the note.
double pitchOf(const Sound& sound)
{
    // Lengths in samples: a 40 ms window moved by 10 ms, and periods for 700 down to 70 Hz. At a
    // rate of 22050 that is 882, 220, 31 and 315.
    const auto window = static_cast<std::size_t>(sound.rate * 0.04);
    const auto hop = static_cast<std::size_t>(sound.rate * 0.01);
    const auto shortest = static_cast<std::size_t>(sound.rate / 700.0);
    const auto longest = static_cast<std::size_t>(sound.rate / 70.0);
    float peak = 0;
    for (float v : sound.samples) {
        peak = std::max(peak, std::abs(v));
    }
    std::vector<double> found;
    // The bound leaves room for the furthest read, `x[i + lag]` at the longest lag. A sound too
    // short for one window plus that lag finds nothing and returns 0.
    for (std::size_t at = 0; at + window + longest < sound.samples.size(); at += hop) {
        const float* x = sound.samples.data() + at;
        double energy = 0;
        for (std::size_t i = 0; i < window; ++i) {
            energy += double{x[i]} * x[i];
        }
        // Skips moments whose RMS is under a tenth of the loudest sample, where the pitch would
        // come from noise or a fading tail.
        if (std::sqrt(energy / static_cast<double>(window)) < 0.1 * peak) {
            continue;
        }
        std::vector<double> r(longest + 1, 0);
        double best = 0;
        for (std::size_t lag = shortest; lag <= longest; ++lag) {
            double sum = 0, other = 0;
            for (std::size_t i = 0; i < window; ++i) {
                sum += double{x[i]} * x[i + lag];
                other += double{x[i + lag]} * x[i + lag];
            }
            // Dividing by both energies keeps the score within about -1 to 1 even when loudness
            // changes between the two stretches. The small constant keeps digital silence from
            // dividing by zero.
            r[lag] = sum / std::sqrt(energy * other + 1e-12);
            best = std::max(best, r[lag]);
        }
        if (best < 0.6) {
            continue;
        }
        // For a true period of 100 samples, lag 200 scores about as well; the first local peak
        // within 90% of the best picks 100. The end lags are left out because each candidate is
        // compared with both neighbours.
        for (std::size_t lag = shortest + 1; lag < longest; ++lag) {
            if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
                found.push_back(sound.rate / static_cast<double>(lag));
                break;
            }
        }
    }
    if (found.empty()) {
        return 0;
    }
    std::nth_element(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(found.size() / 2), found.end());
    return found[found.size() / 2];
}

/// One syllable sung on `hz` for at most `seconds`: said flat, drawn out to about its note's length,
/// then moved onto the note by playing it faster or slower, as a speaker's shift does.
Sound singSyllable(const Speaker& who, Language language, const std::string& text, double hz, double seconds)
{
    // Returns the sound with the speed-up that brings it onto the note, limited to an octave
    // either way. When no pitch can be measured the ratio is 1 and the syllable stays as it was
    // sung.
    auto sing = [&](double stretch) {
        Sound raw = speak(who, language, text, hz, stretch);
        trimSilence(raw, 0);
        const double measured = pitchOf(raw);
        return std::pair{raw, measured > 0 ? std::clamp(hz / measured, 0.5, 2.0) : 1.0};
    };
    auto [raw, ratio] = sing(1);
    const double sung = raw.seconds() / ratio;
    if (sung > 0) {
        // The first pass only measures. If it lasts 0.5 s at 200 Hz for a 250 Hz note, the ratio
        // is 1.25 and it would last 0.4 s; a 0.8 s note then asks for a stretch of 0.9 * 0.8 / 0.4
        // = 1.8. The ratio is taken again, since the second take may have a different pitch.
        std::tie(raw, ratio) = sing(std::clamp(0.9 * seconds / sung, 0.6, 3.0));
    }
    // Only the stated rate changes, not the samples: 16000 at a ratio of 1.25 becomes 20000, which
    // plays higher and shorter. The conversion to `kRate` then makes that permanent.
    raw.rate = static_cast<int>(std::lround(raw.rate * ratio));
    Sound out = convert(raw, kRate, 1);
    smoothVoice(out);
    // A drawn-out syllable draws out the breath before it too: it starts with its sound, on the beat.
    float peak = 0;
    for (float v : out.samples) {
        peak = std::max(peak, std::abs(v));
    }
    std::size_t onset = 0;
    while (onset < out.samples.size() && std::abs(out.samples[onset]) < 0.03F * peak) {
        ++onset;
    }
    // Keeps up to 10 ms before the onset, so the attack is not cut; the `min` stops at the start
    // of the sound.
    out.samples.erase(
        out.samples.begin(),
        out.samples.begin() + static_cast<std::ptrdiff_t>(onset - std::min<std::size_t>(onset, kRate / 100)));
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    if (out.samples.size() > frames) {
        out.samples.resize(frames);
    }
    const std::size_t fade = std::min<std::size_t>(out.samples.size(), kRate / 25);  // 40 ms, no click
    for (std::size_t i = 0; i < fade; ++i) {
        out.samples[out.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return out;
}

/// A syllable as the synthesiser should read it: without the punctuation of the written words.
std::string bare(const std::string& syllable)
{
    std::string out;
    for (char c : syllable) {
        // Comparing single bytes is enough here: these marks are ASCII, and no byte of a longer
        // UTF-8 character equals one. The Spanish marks take two bytes each, hence the separate
        // search below.
        if (std::string_view(",.;:!?\"").find(c) == std::string_view::npos) {
            out += c;
        }
    }
    for (std::string_view mark : {"\u00a1", "\u00bf"}) {  // the Spanish opening marks
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark)) {
            out.erase(at, mark.size());
        }
    }
    return out;
}

}  // namespace

RenderedFile renderSong(const Tune& tune, const Singing& singing, const RenderOptions& options)
{
    const Speaker& who = speakerNamed(singing.speaker);
    // A negative pitch is a rest. Only the remaining notes pair with the syllables, by index, so
    // the counts must match exactly.
    std::vector<Note> sung;
    for (const Note& n : singing.notes) {
        if (n.pitch >= 0) {
            sung.push_back(n);
        }
    }
    if (sung.size() != singing.syllables.size()) {
        throw MediaError("The sung part has " + std::to_string(singing.syllables.size()) + " syllables for " +
                         std::to_string(sung.size()) + " notes - " + tune.id + " (" + languageCode(singing.language) +
                         ")");
    }
    nlohmann::json notes = nlohmann::json::array();
    for (const Note& n : sung) {
        notes.push_back({n.pitch, n.start, n.length});
    }
    const nlohmann::json key = {
        {"tune", describe(tune)}, {"speaker", singing.speaker},     {"language", languageCode(singing.language)},
        {"notes", notes},         {"syllables", singing.syllables}, {"volume", singing.volume}};
    RenderCache cache(options, "song", key, ".ogg");
    if (!cache.hit()) {
        Sound music = playTune(tune);
        const std::size_t frames = music.frames();
        Sound voice{.rate = kRate, .channels = 1, .samples = {}};
        // Seconds per beat. At tempo 120 it is 0.5, so a note at beat 3 of length 2 starts at 1.5
        // s and may last 1 s.
        const double beat = 60 / tune.tempo;
        for (std::size_t i = 0; i < sung.size(); ++i) {
            // MIDI numbering: 69 is 440 Hz and 12 steps make an octave, so 57 gives 220 Hz.
            const double hz = 440 * std::pow(2.0, (sung[i].pitch - 69) / 12.0);
            mixInto(voice, singSyllable(who, singing.language, bare(singing.syllables[i]), hz, sung[i].length * beat),
                    sung[i].start * beat);
        }
        level(voice, Level::Voice);
        mixInto(music, convert(voice, kRate, 2), 0, singing.volume);
        music.samples.resize(frames * 2);  // as long as the tune without its words
        float peak = 0;
        for (float v : music.samples) {
            peak = std::max(peak, std::abs(v));
        }
        // Only ever turns the mix down: a peak of 1.78 halves every sample, while a quieter mix
        // keeps its level.
        if (peak > 0.89F) {
            for (float& v : music.samples) {
                v *= 0.89F / peak;
            }
        }
        writeOgg(music, cache.scratch());
        cache.store({{"duration", measureDuration(cache.scratch())}});
    }
    return {.file = cache.file(), .duration = cache.facts().at("duration").get<double>()};
}

const char* languageCode(Language language)
{
    // These codes also name the recordings folder and enter the cache keys, so changing one would
    // lose sight of existing recordings and stored renders.
    return language == Language::En ? "en" : "es";
}

std::vector<std::string> speakers()
{
    std::vector<std::string> names;
    names.reserve(std::size(kSpeakers));
    for (const Speaker& s : kSpeakers) {
        names.emplace_back(s.name);
    }
    return names;
}

RenderedFile renderVoice(const VoiceLine& line, const RenderOptions& options)
{
    const Speaker& who = speakerNamed(line.speaker);
    std::filesystem::path recording = findRecording(line, options);
    if (recording.empty() && line.text.empty()) {
        throw MediaError("Missing wording - " + line.id + " (" + languageCode(line.language) + ")");
    }
    nlohmann::json key = {{"speaker", line.speaker}, {"language", languageCode(line.language)}};
    if (recording.empty()) {
        key["text"] = line.text;
    } else {
        // Keyed by the recording's content, so a replaced recording renders again, while a change
        // of wording beneath it does not.
        key["recording"] = fileHash(recording);
    }
    RenderCache cache(options, "voice", key, ".ogg");
    double duration;
    if (cache.hit()) {
        duration = cache.facts().at("duration").get<double>();
    } else {
        Sound sound;
        if (!recording.empty()) {
            sound = readSound(recording, kRate, 1);
        } else {
            sound = speak(who, line.language, line.text);
            double shift = line.language == Language::En ? who.shift : who.esShift;
            // Scaling the rate shifts pitch and speed together: a shift of 1.1 speaks a tenth
            // faster and higher. Recordings skip this.
            sound.rate = static_cast<int>(std::lround(sound.rate * shift));
            sound = convert(sound, kRate, 1);
            smoothVoice(sound);
        }
        trimSilence(sound);
        level(sound, Level::Voice);
        writeOgg(sound, cache.scratch());
        duration = measureDuration(cache.scratch());
        cache.store({{"duration", duration}});
    }
    // Checked on cache hits too, because `within` is not part of the key: a tighter slot is caught
    // without rendering again. Zero or less means no limit.
    if (line.within > 0 && duration > line.within) {
        char text[160];
        std::snprintf(text, sizeof text, "Line overruns its slot - %s (%s): %.2f s, within %.2f s", line.id.c_str(),
                      languageCode(line.language), duration, line.within);
        throw MediaError(text);
    }
    return {.file = cache.file(), .duration = duration};
}

}  // namespace content::media
