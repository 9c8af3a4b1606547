// Sound effects: small synthesised sounds (pops, clicks, whooshes, chimes) or notes on an instrument.

#include <cmath>
#include <random>

#include "Music.h"
#include "RenderCache.h"

namespace content::media {

namespace {

// Turns an effect request into mono samples and, through a disk cache, into an Ogg file with its
// duration. A kind is either "notes", played as a one-track tune, or a row of a table whose voice
// adds sine, bell or filtered-noise layers into a zeroed buffer. Both routes end in the same
// levelling and volume step. Random draws come from one generator seeded by the caller, so the
// order in which a voice draws is part of its sound.
constexpr double kTau = 6.283185307179586;

/// One synthesised kind: its own length, and the voice that fills a buffer of that length.
struct Synth {
    const char* name;
    double seconds;
    // A plain function pointer, so the table's lambdas can't capture. Voices add to the buffer
    // instead of assigning, which lets layers overlap but needs it zeroed first.
    void (*fill)(std::vector<float>& out, double pitch, std::mt19937& noise);
};

double env(double t, double attack, double decay)
{
    return (t < attack ? t / attack : 1.0) * std::exp(-t / decay);
}

// A sine whose frequency glides from f0 to f1 over the buffer, phase kept continuous.
void glide(std::vector<float>& out, double f0, double f1, double attack, double decay, double gain)
{
    double phase = 0;
    std::size_t n = out.size();
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate, u = static_cast<double>(i) / static_cast<double>(n);
        // Equal ratios in equal times, so the glide sounds even: 950 to 320 passes about 551
        // halfway, not 635. Both frequencies must be above 0.
        double f = f0 * std::pow(f1 / f0, u);
        phase += kTau * f / kRate;
        out[i] += static_cast<float>(gain * env(t, attack, decay) * std::sin(phase));
    }
}

// Starts at `at` seconds and rings to the buffer's end; a start past the end adds nothing. The
// upper partials sit slightly off whole multiples, and the third fades soonest.
void bell(std::vector<float>& out, double at, double f, double decay, double gain)
{
    auto start = static_cast<std::size_t>(at * kRate);
    for (std::size_t i = start; i < out.size(); ++i) {
        double t = static_cast<double>(i - start) / kRate;
        double e = env(t, 0.003, decay);
        out[i] += static_cast<float>(gain * e *
                                     (std::sin(kTau * f * t) + 0.35 * std::sin(kTau * 2.01 * f * t) +
                                      0.12 * std::sin(kTau * 3.02 * f * t) * std::exp(-t * 6)));
    }
}

// Noise through a band-pass whose centre follows `centre(u)`, shaped by `shape(u)`.
template <class Centre, class Shape>
void sweptNoise(std::vector<float>& out, std::mt19937& noise, Centre centre, Shape shape, double gain)
{
    std::uniform_real_distribution<double> white(-1, 1);
    double low = 0, band = 0;
    std::size_t n = out.size();
    for (std::size_t i = 0; i < n; ++i) {
        double u = static_cast<double>(i) / static_cast<double>(n);
        // State-variable filter coefficient, recomputed per sample so the centre can move. `low`
        // and `band` carry over between samples, and `band` must be updated before `low` uses it.
        double f = 2 * std::sin(kTau / 2 * centre(u) / kRate);
        double q = 0.35;
        double high = white(noise) - low - q * band;
        band += f * high;
        low += f * band;
        out[i] += static_cast<float>(gain * shape(u) * band);
    }
}

constexpr Synth kSynths[] = {
    {"pop", 0.14,
     [](std::vector<float>& o, double p, std::mt19937&) { glide(o, 950 * p, 320 * p, 0.002, 0.035, 0.9); }},
    {"click", 0.05,
     [](std::vector<float>& o, double p, std::mt19937& n) {
         glide(o, 2100 * p, 1800 * p, 0.0005, 0.008, 0.6);
         sweptNoise(
             o, n, [p](double) { return 3500 * p; }, [](double u) { return std::exp(-u * 30); }, 0.5);
     }},
    {"whoosh", 0.5,
     [](std::vector<float>& o, double p, std::mt19937& n) {
         sweptNoise(
             o, n, [p](double u) { return (500 + 2200 * std::sin(u * 3.14159)) * p; },
             [](double u) { return std::pow(std::sin(u * 3.14159), 2); }, 1.0);
     }},
    {"ding", 1.0, [](std::vector<float>& o, double p, std::mt19937&) { bell(o, 0, 1318.5 * p, 0.35, 0.5); }},
    {"boing", 0.55,
     [](std::vector<float>& o, double p, std::mt19937&) {
         double phase = 0;
         for (std::size_t i = 0; i < o.size(); ++i) {
             double t = static_cast<double>(i) / kRate;
             // Rises from 180 towards 440, about 344 after 1/9 s, under a 14 Hz wobble of 12% that
             // dies away.
             double f =
                 p * (180 + 260 * (1 - std::exp(-t * 9))) * (1 + 0.12 * std::sin(kTau * 14 * t) * std::exp(-t * 4));
             phase += kTau * f / kRate;
             o[i] += static_cast<float>(0.8 * env(t, 0.004, 0.18) * std::sin(phase));
         }
     }},
    {"sparkle", 0.8,
     [](std::vector<float>& o, double p, std::mt19937& n) {
         std::uniform_real_distribution<double> when(0, 0.45), pitch(0, 1);
         constexpr double kNotes[] = {2093, 2349.3, 2637, 3136, 3520};
         for (int k = 0; k < 7; ++k) {
             // The first note is fixed at 0 so the sound starts at once; the others fall within
             // 0.45 s, leaving time to ring.
             double at = k == 0 ? 0 : when(n);
             // Scaling by 4.99 keeps the truncated index in 0 to 4.
             bell(o, at, kNotes[static_cast<int>(pitch(n) * 4.99)] * p, 0.12, 0.22);
         }
     }},
    {"tada", 1.3,
     [](std::vector<float>& o, double p, std::mt19937&) {
         constexpr double kArp[] = {523.25, 659.25, 783.99, 1046.5};
         for (int k = 0; k < 4; ++k) {
             bell(o, k * 0.09, kArp[k] * p, k == 3 ? 0.5 : 0.25, 0.32);
         }
     }},
    {"swoosh_up", 0.35,
     [](std::vector<float>& o, double p, std::mt19937&) { glide(o, 320 * p, 1250 * p, 0.04, 0.2, 0.6); }},
    {"drop", 0.3, [](std::vector<float>& o, double p, std::mt19937&) { glide(o, 820 * p, 210 * p, 0.003, 0.12, 0.7); }},
    {"buzz_soft", 0.55,
     // A gentle "oh-oh" of two falling notes: a try that missed, never a scolding buzzer.
     [](std::vector<float>& o, double p, std::mt19937&) {
         for (std::size_t i = 0; i < o.size(); ++i) {
             double t = static_cast<double>(i) / kRate;
             // `local` restarts the envelope at 0.22 s, so the second note enters from zero level
             // with its own attack.
             double f = (t < 0.22 ? 392 : 330) * p, local = t < 0.22 ? t : t - 0.22;
             double wave = std::sin(kTau * f * t) + 0.2 * std::sin(kTau * 2 * f * t);
             o[i] += static_cast<float>(0.5 * env(local, 0.01, 0.16) * wave);
         }
     }},
};

}  // namespace

// Table order, built on first call. "notes" is not listed, though playEffect accepts it.
const std::vector<std::string>& effectKinds()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Synth& s : kSynths) {
            n.emplace_back(s.name);
        }
        return n;
    }();
    return names;
}

Sound playEffect(const Effect& effect, std::uint64_t seed)
{
    Sound sound{.rate = kRate, .channels = 1, .samples = {}};
    if (effect.kind == "notes") {
        // Pitch, length and seed play no part in this branch.
        Tune tune{.id = effect.id, .tempo = 120, .beats = effect.beats, .loop = effect.loop, .tracks = {effect.notes}};
        sound = convert(playTune(tune), kRate, 1);
    } else {
        const Synth* synth = nullptr;
        for (const Synth& s : kSynths) {
            if (effect.kind == s.name) {
                synth = &s;
            }
        }
        if (synth == nullptr) {
            throw MediaError("Unknown effect - " + effect.kind);
        }
        // Checked before any voice runs, since a glide divides one scaled frequency by the other.
        if (effect.pitch <= 0) {
            throw MediaError("An effect's pitch must be above 0 - " + effect.id);
        }
        // A custom length stretches glides and noise sweeps, which follow the buffer's fraction,
        // but not envelopes timed in seconds.
        double seconds = effect.length > 0 ? effect.length : synth->seconds;
        sound.samples.assign(static_cast<std::size_t>(seconds * kRate), 0.0f);
        std::mt19937 noise(static_cast<std::mt19937::result_type>(seed));
        synth->fill(sound.samples, effect.pitch, noise);
        if (effect.loop) {
            // Laid over itself half its length on: a swell that fades in and out at its ends then never
            // falls silent (sin^2 + cos^2), and the sound runs from its end into its start as it runs on.
            std::vector<float> once = sound.samples;
            // Reads come from the copy because the sum overwrites its source. Four samples a b c d
            // become a+c, b+d, c+a, d+b.
            const std::size_t n = once.size(), half = n / 2;
            for (std::size_t i = 0; i < n; ++i) {
                sound.samples[i] += once[(i + half) % n];
            }
        } else {
            trimSilence(sound, 0.0);
        }
    }
    level(sound, Level::Effect);
    for (float& v : sound.samples) {
        // Applied after levelling, so it scales the levelled sound; a volume of 1.5 plays as 1.
        v *= static_cast<float>(std::clamp(effect.volume, 0.0, 1.0));
    }
    return sound;
}

RenderedFile renderEffect(const Effect& effect, const RenderOptions& options)
{
    nlohmann::json key = {
        {"kind", effect.kind}, {"pitch", effect.pitch}, {"length", effect.length}, {"volume", effect.volume}};
    if (effect.kind == "notes") {
        // Only this kind reads the notes, so other kinds leave them out of the key.
        key["notes"] = describe(effect.notes);
    }
    if (effect.loop) {  // only then, so that the sounds played once keep their renders
        key["loop"] = effect.beats;
    }
    RenderCache cache(options, "effect", key, ".ogg");
    if (!cache.hit()) {
        writeOgg(playEffect(effect, options.seed), cache.scratch());
        // Measured from the written file, so encoding must come first; a later hit reads the
        // stored duration without synthesising again.
        cache.store({{"duration", measureDuration(cache.scratch())}});
    }
    return {.file = cache.file(), .duration = cache.facts().at("duration").get<double>()};
}

}  // namespace content::media
