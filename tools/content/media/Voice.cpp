// Voice lines: English through flite, Spanish through espeak-ng, or a recording of ours when one exists.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

#include "Media.h"
#include "RenderCache.h"
#include "Sound.h"

extern "C" {
#include <espeak-ng/speak_lib.h>
#include <flite/flite.h>
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
}

namespace content::media {

namespace {

/// How one speaker sounds in each language. `shift` raises (above 1) or lowers the whole voice, formants
/// included, by playing a stretched rendering faster or slower: a big animal sounds big, a chick small.
struct Speaker {
    const char* name;
    const char* fliteVoice;   // "slt" or "rms"
    double f0Mean;            // Hz of the intonation target; 0 keeps the voice's own (rms has its own)
    double f0Range;           // Hz of its spread
    double stretch;           // English pace: above 1 is slower
    double shift;             // English pitch and size factor
    const char* espeakVoice;  // Spanish voice and variant
    int espeakPitch;          // 0..100
    int espeakRange;          // 0..100
    int espeakRate;           // words per minute
    double esShift;           // Spanish pitch and size factor
};

constexpr std::array kSpeakers{
    Speaker{"narrator", "slt", 175, 32, 1.40, 1.00, "es-419+f2", 52, 60, 130, 1.00},
    Speaker{"mippo", "slt", 215, 42, 1.35, 1.06, "es-419+f4", 68, 70, 132, 1.04},
    Speaker{"bommi", "rms", 0, 0, 1.40, 0.86, "es-419+m3", 30, 50, 124, 0.92},
    Speaker{"drakko", "rms", 0, 0, 1.30, 1.17, "es-419+m1", 62, 70, 138, 1.08},
    Speaker{"okki", "slt", 205, 58, 1.40, 0.98, "es-419+f1", 62, 90, 128, 1.00},
    Speaker{"rufa", "rms", 0, 0, 1.35, 1.05, "es-419+m2", 46, 60, 132, 1.02},
    Speaker{"tamsel", "slt", 240, 45, 1.38, 1.10, "es-419+f5", 78, 70, 130, 1.06},
    Speaker{"dozy", "rms", 0, 0, 1.50, 0.95, "es-419+m4", 36, 40, 122, 0.96},
    Speaker{"chick", "slt", 262, 50, 1.28, 1.20, "es-419+f4", 88, 80, 136, 1.14},
    Speaker{"martian", "rms", 0, 0, 1.30, 1.28, "es-419+m5", 70, 80, 134, 1.18},
    Speaker{"person", "slt", 182, 30, 1.36, 1.00, "es-419+f3", 50, 60, 130, 1.00},
    Speaker{"child", "slt", 235, 40, 1.30, 1.12, "es-419+f4", 84, 70, 134, 1.08},
};

const Speaker& findSpeaker(const std::string& name)
{
    for (const Speaker& s : kSpeakers) {
        if (name == s.name) {
            return s;
        }
    }
    throw MediaError("Unknown speaker - " + name);
}

std::mutex& synthLock()
{
    static std::mutex lock;
    return lock;
}

/// The English synthesiser draws the noise of unvoiced sounds from the C library's generator.
/// Seeded from the line itself under the synthesis lock, a line sounds the same whatever was
/// spoken before it and on whichever thread.
void seedFor(const Speaker& who, const std::string& text)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : std::string(who.name) + '|' + text) {
        h = (h ^ c) * 16777619u;
    }
    std::srand(h);
}

Sound speakEnglish(const Speaker& who, const std::string& text)
{
    std::lock_guard guard(synthLock());
    seedFor(who, text);
    static cst_voice* slt = nullptr;
    static cst_voice* rms = nullptr;
    if (slt == nullptr) {
        flite_init();
        slt = register_cmu_us_slt(nullptr);
        rms = register_cmu_us_rms(nullptr);
    }
    cst_voice* voice = std::string_view(who.fliteVoice) == "slt" ? slt : rms;
    feat_set_float(voice->features, "duration_stretch", static_cast<float>(who.stretch * who.shift));
    if (who.f0Mean > 0) {
        feat_set_float(voice->features, "int_f0_target_mean", static_cast<float>(who.f0Mean / who.shift));
        feat_set_float(voice->features, "int_f0_target_stddev", static_cast<float>(who.f0Range / who.shift));
    }
    cst_wave* wave = flite_text_to_wave(text.c_str(), voice);
    if (wave == nullptr) {
        throw MediaError("The English voice could not speak - " + text);
    }
    Sound s{.rate = wave->sample_rate, .channels = 1, .samples = {}};
    s.samples.resize(static_cast<std::size_t>(wave->num_samples));
    for (int i = 0; i < wave->num_samples; ++i) {
        s.samples[static_cast<std::size_t>(i)] = static_cast<float>(wave->samples[i] / 32768.0);
    }
    delete_wave(wave);
    return s;
}

std::vector<short>* espeakBuffer = nullptr;

int collect(short* wav, int count, espeak_EVENT*)
{
    if (wav != nullptr && count > 0 && espeakBuffer != nullptr) {
        espeakBuffer->insert(espeakBuffer->end(), wav, wav + count);
    }
    return 0;
}

/// Speaks `text` with a synthesiser started for it alone, in the calling process: writes the rate
/// and then the samples to `out`. The synthesiser keeps the waves of one line running into the
/// next, so that a line said after others would sound a little different each time.
int speakSpanishInto(int out, const Speaker& who, const std::string& text)
{
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate <= 0 || espeak_SetVoiceByName(who.espeakVoice) != EE_OK) {
        return 2;
    }
    espeak_SetSynthCallback(collect);
    // Spoken slower by the shift, so that playing it faster for a smaller voice keeps the pace.
    espeak_SetParameter(espeakRATE, static_cast<int>(std::lround(who.espeakRate / who.esShift)), 0);
    espeak_SetParameter(espeakPITCH, who.espeakPitch, 0);
    espeak_SetParameter(espeakRANGE, who.espeakRange, 0);
    std::vector<short> buffer;
    espeakBuffer = &buffer;
    espeak_ERROR err =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    espeakBuffer = nullptr;
    if (err != EE_OK) {
        return 3;
    }
    auto write = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const char*>(data);
        while (size > 0) {
            ssize_t n = ::write(out, bytes, size);
            if (n <= 0) {
                return false;
            }
            bytes += n, size -= static_cast<std::size_t>(n);
        }
        return true;
    };
    return write(&rate, sizeof rate) && write(buffer.data(), buffer.size() * sizeof(short)) ? 0 : 4;
}

Sound speakSpanish(const Speaker& who, const std::string& text)
{
    std::lock_guard guard(synthLock());
    int pipe[2];
    if (::pipe(pipe) != 0) {
        throw MediaError("The Spanish voice could not start");
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe[0]), ::close(pipe[1]);
        throw MediaError("The Spanish voice could not start");
    }
    if (child == 0) {
        ::close(pipe[0]);
        ::_exit(speakSpanishInto(pipe[1], who, text));
    }
    ::close(pipe[1]);
    std::string bytes;
    char chunk[65536];
    for (ssize_t n; (n = ::read(pipe[0], chunk, sizeof chunk)) != 0;) {
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        throw MediaError(std::string("The Spanish voice is missing - ") + who.espeakVoice);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.size() < sizeof(int)) {
        throw MediaError("The Spanish voice could not speak - " + text);
    }
    int rate = 0;
    std::memcpy(&rate, bytes.data(), sizeof rate);
    Sound s{.rate = rate, .channels = 1, .samples = {}};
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
    for (const char* ext : {".ogg", ".wav", ".flac", ".mp3", ".m4a", ".opus"}) {
        std::filesystem::path p = dir / (line.id + ext);
        if (!line.id.empty() && std::filesystem::exists(p)) {
            return p;
        }
    }
    return {};
}

}  // namespace

const char* languageCode(Language language)
{
    return language == Language::En ? "en" : "es";
}

std::vector<std::string> speakers()
{
    std::vector<std::string> names;
    for (const Speaker& s : kSpeakers) {
        names.emplace_back(s.name);
    }
    return names;
}

RenderedFile renderVoice(const VoiceLine& line, const RenderOptions& options)
{
    const Speaker& who = findSpeaker(line.speaker);
    std::filesystem::path recording = findRecording(line, options);
    if (recording.empty() && line.text.empty()) {
        throw MediaError("Missing wording - " + line.id + " (" + languageCode(line.language) + ")");
    }
    nlohmann::json key = {{"speaker", line.speaker}, {"language", languageCode(line.language)}};
    if (recording.empty()) {
        key["text"] = line.text;
    } else {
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
            bool english = line.language == Language::En;
            sound = english ? speakEnglish(who, line.text) : speakSpanish(who, line.text);
            double shift = english ? who.shift : who.esShift;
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
    if (line.within > 0 && duration > line.within) {
        char text[160];
        std::snprintf(text, sizeof text, "Line overruns its slot - %s (%s): %.2f s, within %.2f s", line.id.c_str(),
                      languageCode(line.language), duration, line.within);
        throw MediaError(text);
    }
    return {.file = cache.file(), .duration = duration};
}

}  // namespace content::media
