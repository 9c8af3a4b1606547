/*
 * Works on interleaved float samples held in memory: changes rate and channel count, filters
 * speech, cuts silent ends, sets loudness and adds one sound into another. Apart from `convert`,
 * which returns a new sound, and `loudness`, which only measures, the functions change the sound
 * they are given in place. `level` and `loudness` share one measurement, and `mixInto` goes
 * through `convert` when the channel counts differ. Nothing is kept between calls; the only shared
 * data is a constant table of loudness targets.
 */
#include "Sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "Media.h"

namespace content::media {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct LevelTarget {
    double rmsDb;   // loudness of the sounding parts
    double peakDb;  // limiter ceiling
};

// Voices at -16 dB, effects at -20 dB, music at -27 dB: the voice stays clear over a tune.
constexpr LevelTarget kLevels[] = {
    {.rmsDb = -16, .peakDb = -1},
    {.rmsDb = -20, .peakDb = -2},
    {.rmsDb = -27, .peakDb = -6},
};

// An amplitude ratio, not a power ratio: -20 dB gives 0.1.
double dbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}

// One biquad section (RBJ cookbook), applied in place to one channel.
struct Biquad {
    // Already divided by a0, which is therefore not stored. `freq` must lie below half of `rate`:
    // from there on alpha is no longer positive and the feedback does not die away.
    double b0, b1, b2, a1, a2;

    static Biquad lowPass(double rate, double freq, double q)
    {
        double w = 2 * kPi * freq / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        return {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
    }
    static Biquad highPass(double rate, double freq, double q)
    {
        double w = 2 * kPi * freq / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
    }
    // Peaking cut or boost of `gainDb` around `freq`.
    static Biquad peak(double rate, double freq, double q, double gainDb)
    {
        // `a` is the square root of the wanted gain, because it enters the numerator and the
        // denominator once each. For -3 dB it is about 0.841, and the gain at `freq` is its
        // square, about 0.708.
        double a = std::pow(10.0, gainDb / 40), w = 2 * kPi * freq / rate, alpha = std::sin(w) / (2 * q);
        double c = std::cos(w), a0 = 1 + alpha / a;
        return {(1 + alpha * a) / a0, -2 * c / a0, (1 - alpha * a) / a0, -2 * c / a0, (1 - alpha / a) / a0};
    }

    void apply(Sound& s) const
    {
        for (int ch = 0; ch < s.channels; ++ch) {
            // The history starts from silence for each channel and stays in double, so channels do
            // not leak into each other and rounding to float is not fed back.
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            for (std::size_t i = static_cast<std::size_t>(ch); i < s.samples.size();
                 i += static_cast<std::size_t>(s.channels)) {
                double x = s.samples[i];
                double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
                x2 = x1;
                x1 = x;
                y2 = y1;
                y1 = y;
                s.samples[i] = static_cast<float>(y);
            }
        }
    }
};

// Loudness over 50 ms windows, counting only windows within 30 dB of the loudest.
double sounding(const Sound& s)
{
    // At 44100 Hz a window is 2205 frames. A rate below 20 gives a window of 0, with which the
    // loop below would not advance, hence the early return.
    std::size_t window = static_cast<std::size_t>(s.rate / 20) * static_cast<std::size_t>(s.channels);
    if (window == 0 || s.samples.empty()) {
        return -120;
    }
    std::vector<double> powers;
    for (std::size_t i = 0; i < s.samples.size(); i += window) {
        std::size_t end = std::min(s.samples.size(), i + window);
        double sum = 0;
        for (std::size_t j = i; j < end; ++j) {
            sum += static_cast<double>(s.samples[j]) * s.samples[j];
        }
        // The last window may be shorter, so each is divided by its own length.
        powers.push_back(sum / static_cast<double>(end - i));
    }
    double top = *std::max_element(powers.begin(), powers.end());
    if (top <= 1e-12) {
        return -120;
    }
    double sum = 0;
    int count = 0;
    for (double p : powers) {
        // These are powers, so 30 dB is a factor of 1000. The loudest window passes its own test,
        // which keeps `count` above zero. Pauses fall out and do not pull the mean down.
        if (p >= top * 1e-3) {
            sum += p;
            ++count;
        }
    }
    return 10 * std::log10(sum / count);
}

}  // namespace

// Channels are converted first, at the old rate, and the result is then resampled. Both rates must
// be above zero.
Sound convert(const Sound& sound, int rate, int channels)
{
    Sound mixed{.rate = sound.rate, .channels = channels, .samples = {}};
    std::size_t frames = sound.frames();
    mixed.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        for (int ch = 0; ch < channels; ++ch) {
            float v;
            if (sound.channels == channels) {
                v = sound.samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)];
            } else {
                // When the counts differ, the mean of the input channels goes to each output
                // channel. A mean, unlike a sum, cannot leave the input's range.
                double sum = 0;
                for (int c = 0; c < sound.channels; ++c) {
                    sum += sound.samples[f * static_cast<std::size_t>(sound.channels) + static_cast<std::size_t>(c)];
                }
                v = static_cast<float>(sum / sound.channels);
            }
            mixed.samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)] = v;
        }
    }
    if (rate == sound.rate || frames == 0) {
        mixed.rate = rate;
        return mixed;
    }
    // Windowed-sinc resampling; a low-pass at the lower Nyquist keeps it clean both ways.
    Sound out{.rate = rate, .channels = channels, .samples = {}};
    double ratio = static_cast<double>(rate) / sound.rate;
    auto outFrames = static_cast<std::size_t>(std::llround(static_cast<double>(frames) * ratio));
    out.samples.resize(outFrames * static_cast<std::size_t>(channels));
    // A fraction of the input's Nyquist frequency. From 48000 to 44100 the ratio is 0.91875 and
    // the cutoff about 0.873; when the rate rises it is 0.95.
    double cutoff = std::min(1.0, ratio) * 0.95;
    constexpr int kTaps = 16;
    // From one tap to the next the sinc's and the window's angles fall by a fixed step, so their sines and
    // cosines are turned on by that step's rotation: four trigonometric calls for a set of weights, not two a tap.
    const double sincStep = kPi * cutoff, windowStep = kPi / (kTaps + 1);
    // The window's angle reaches pi at a distance of 17 frames, while taps lie at most 16 away, so
    // no tap is wasted on a zero weight.
    const double sinSinc = std::sin(sincStep), cosSinc = std::cos(sincStep);
    const double sinWindow = std::sin(windowStep), cosWindow = std::cos(windowStep);
    // The weights depend only on where an output frame falls between two input frames, and that repeats
    // every `period` output frames: away from the ends, where taps are cut, each place's weights are worked
    // out once. Positions are counted in whole steps of 1 / rate input frames, so that they repeat exactly.
    const auto inRate = static_cast<std::uint64_t>(sound.rate), outRate = static_cast<std::uint64_t>(rate);
    // From 48000 to 44100 the common divisor is 300, so the weights repeat every 147 output
    // frames. Rates with no common divisor make the table large: 44100 to 44101 needs 44101 rows
    // of 32 weights.
    const std::size_t period = outRate / std::gcd(inRate, outRate);
    constexpr std::size_t kWidth = std::size_t{2} * kTaps;
    std::vector<double> phaseWeights(period * kWidth), phaseTotal(period);
    std::vector<bool> phaseKnown(period, false);
    std::array<double, kWidth> weights{};
    for (std::size_t o = 0; o < outFrames; ++o) {
        const std::uint64_t steps = o * inRate;  // the position in input frames, times `rate`
        // From 22050 to 44100, output frame 3 has 66150 steps: centre 1, fraction 0.5.
        auto centre = static_cast<long>(steps / outRate);
        const double fraction = static_cast<double>(steps % outRate) / static_cast<double>(outRate);
        long first = std::max(centre - kTaps + 1, 0L), last = std::min(centre + kTaps, static_cast<long>(frames) - 1);
        // Stored weights start at `centre - kTaps + 1`, so they fit only where no tap is cut at
        // either end of the sound.
        const bool whole = first == centre - kTaps + 1 && last == centre + kTaps;
        const std::size_t phase = o % period;
        const double* w = weights.data();
        double weight = 0;
        if (whole && phaseKnown[phase]) {
            w = &phaseWeights[phase * kWidth];
            weight = phaseTotal[phase];
        } else {
            double d = fraction + static_cast<double>(centre - first);  // falls by one a tap
            double sincSin = std::sin(kPi * d * cutoff), sincCos = std::cos(kPi * d * cutoff);
            double windowSin = std::sin(windowStep * d), windowCos = std::cos(windowStep * d);
            for (long k = first; k <= last; ++k) {
                double t = d * cutoff;
                // The centre tap has t = 0 when an output frame falls on an input frame; the limit
                // there is 1, where the division would be 0 / 0.
                double sinc = std::abs(t) < 1e-9 ? 1.0 : sincSin / (kPi * t);
                double tap = sinc * (0.5 + 0.5 * windowCos);
                weights[static_cast<std::size_t>(k - first)] = tap;
                weight += tap;
                // The angles for the next tap, one step smaller.
                double next = sincSin * cosSinc - sincCos * sinSinc;
                // The cosine still needs the old sine, so the new one waits in `next`.
                sincCos = sincCos * cosSinc + sincSin * sinSinc;
                sincSin = next;
                next = windowSin * cosWindow - windowCos * sinWindow;
                windowCos = windowCos * cosWindow + windowSin * sinWindow;
                windowSin = next;
                d -= 1;
            }
            if (whole) {
                std::copy(weights.begin(), weights.end(), phaseWeights.begin() + static_cast<long>(phase * kWidth));
                phaseTotal[phase] = weight;
                phaseKnown[phase] = true;
            }
        }
        for (int ch = 0; ch < channels; ++ch) {
            // Dividing by the sum of the weights keeps a constant input at its level, also near
            // the ends where taps are missing.
            double sum = 0;
            for (long k = first; k <= last; ++k) {
                sum += w[k - first] * mixed.samples[static_cast<std::size_t>(k) * static_cast<std::size_t>(channels) +
                                                    static_cast<std::size_t>(ch)];
            }
            out.samples[o * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)] =
                static_cast<float>(weight != 0 ? sum / weight : 0);
        }
    }
    return out;
}

void smoothVoice(Sound& sound)
{
    Biquad::highPass(sound.rate, 90, 0.7).apply(sound);
    Biquad::peak(sound.rate, 3200, 1.2, -3).apply(sound);  // the buzz of synthetic vowels
    // The cap keeps the corner below half the rate: at 8000 Hz it is 3600 instead of 7000.
    Biquad::lowPass(sound.rate, std::min(7000.0, sound.rate * 0.45), 0.7).apply(sound);
}

void trimSilence(Sound& sound, double keep)
{
    std::size_t frames = sound.frames();
    if (frames == 0) {
        return;
    }
    float peak = 0;
    for (float v : sound.samples) {
        peak = std::max(peak, std::abs(v));
    }
    // A sound of zeros ends up with no samples at all, so callers must expect an empty result.
    if (peak <= 0) {
        sound.samples.clear();
        return;
    }
    // Relative to the peak: with a peak of 0.5 the threshold is about 0.0028.
    float threshold = peak * static_cast<float>(dbToGain(-45));
    auto ch = static_cast<std::size_t>(sound.channels);
    // One loud channel is enough, so the channels are cut at the same frames and stay aligned.
    auto loud = [&](std::size_t f) {
        for (std::size_t c = 0; c < ch; ++c) {
            if (std::abs(sound.samples[f * ch + c]) > threshold) {
                return true;
            }
        }
        return false;
    };
    std::size_t first = 0, last = frames - 1;
    while (first < frames && !loud(first)) {
        ++first;
    }
    while (last > first && !loud(last)) {
        --last;
    }
    // The default of 0.01 s is 441 frames at 44100 Hz, kept at both ends. `keep` must not be
    // negative. The comparison below prevents the unsigned subtraction from wrapping.
    auto margin = static_cast<std::size_t>(keep * sound.rate);
    first = first > margin ? first - margin : 0;
    last = std::min(frames - 1, last + margin);
    std::vector<float> kept(sound.samples.begin() + static_cast<long>(first * ch),
                            sound.samples.begin() + static_cast<long>((last + 1) * ch));
    sound.samples = std::move(kept);
    // 5 ms fades: no click at either end.
    std::size_t fade = std::min(sound.frames() / 2, static_cast<std::size_t>(sound.rate / 200));
    std::size_t n = sound.frames();
    for (std::size_t f = 0; f < fade; ++f) {
        // Starts at 0, so the outermost frames become silent. `fade` is at most half the length,
        // so the two ramps never overlap; a single frame gets no fade.
        auto g = static_cast<float>(static_cast<double>(f) / static_cast<double>(fade));
        for (std::size_t c = 0; c < ch; ++c) {
            sound.samples[f * ch + c] *= g;
            sound.samples[(n - 1 - f) * ch + c] *= g;
        }
    }
}

double loudness(const Sound& sound)
{
    return sounding(sound);
}

void level(Sound& sound, Level kind)
{
    // The enumerator's value picks the row, so `Level` and `kLevels` must keep the same order.
    const LevelTarget& target = kLevels[static_cast<int>(kind)];
    double now = sounding(sound);
    // Catches the -120 returned for silence, which would otherwise ask for a gain of about 100 dB.
    if (now <= -119) {
        return;
    }
    auto gain = static_cast<float>(dbToGain(target.rmsDb - now));
    auto ceiling = static_cast<float>(dbToGain(target.peakDb));
    // A soft knee from 70% of the ceiling: loud peaks are rounded, never clipped hard.
    float knee = ceiling * 0.7f;
    for (float& v : sound.samples) {
        float x = v * gain;
        float a = std::abs(x);
        if (a > knee) {
            // For a voice the ceiling is about 0.891 and the knee 0.624: a sample of 0.9 gives
            // `over` 1.03 and comes out near 0.831. tanh starts with slope 1, so the curve joins
            // the straight part without a corner. Rounded peaks can leave the loudness slightly
            // under its target.
            float over = (a - knee) / (ceiling - knee);
            a = knee + (ceiling - knee) * std::tanh(over);
            x = x < 0 ? -a : a;
        }
        v = x;
    }
}

void mixInto(Sound& into, const Sound& part, double atSeconds, double gain)
{
    if (part.rate != into.rate) {
        throw MediaError("Sound.mixInto(): rates differ");
    }
    // The rates are equal here, so `convert` only changes the channels. `shaped` is a separate
    // copy, so `part` may be the same object as `into`.
    Sound shaped = part.channels == into.channels ? part : convert(part, into.rate, into.channels);
    auto start =
        static_cast<std::size_t>(std::max(0.0, atSeconds) * into.rate) * static_cast<std::size_t>(into.channels);
    // Cut to whole frames before multiplying by the channels, so that `start` falls on a first
    // channel: 0.5 s of stereo at 44100 Hz is index 44100. The gap before a late part is filled
    // with silence, and `into` never gets shorter.
    if (into.samples.size() < start + shaped.samples.size()) {
        into.samples.resize(start + shaped.samples.size(), 0.0f);
    }
    for (std::size_t i = 0; i < shaped.samples.size(); ++i) {
        // A plain sum without a ceiling: 0.8 on 0.8 gives 1.6.
        into.samples[start + i] += static_cast<float>(shaped.samples[i] * gain);
    }
}

}  // namespace content::media
