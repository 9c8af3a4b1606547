// kidora-voice: says one line, in a process of its own, and writes it to standard output as the
// sample rate (a native int) followed by native 16-bit mono samples.
//
//   kidora-voice en|es SPEAKER TEXT [HZ STRETCH]
//
// With HZ and STRETCH the text is sung rather than said: held near one pitch (HZ before the
// speaker's shift) and drawn out by STRETCH, for a syllable of a song.
//
// Both synthesisers keep state from one line to the next (the English one draws the noise of unvoiced
// sounds from the C library's generator, the Spanish one lets the waves of a line run into the next),
// and neither may be used from several threads. A fresh process a line makes every line sound the
// same whatever was said before it, and lets a build speak many lines at once.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "media/Speakers.h"

extern "C" {
#include <espeak-ng/speak_lib.h>
#include <flite/flite.h>
// The voice library's own entry points.
cst_voice* register_cmu_us_slt(const char* voxdir);  // NOLINT(readability-identifier-naming)
cst_voice* register_cmu_us_rms(const char* voxdir);  // NOLINT(readability-identifier-naming)
}

namespace {

using content::media::Speaker;
using content::media::VoiceExit;

bool writeAll(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes, size);
        if (n <= 0) {
            return false;
        }
        bytes += n, size -= static_cast<std::size_t>(n);
    }
    return true;
}

VoiceExit send(int rate, const std::vector<short>& samples)
{
    return writeAll(&rate, sizeof rate) && writeAll(samples.data(), samples.size() * sizeof(short))
               ? VoiceExit::Spoken
               : VoiceExit::NotWritten;
}

/// Seeded from the speaker and the line, the noise of unvoiced sounds is the same on every build.
void seedFor(const Speaker& who, const std::string& text)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : std::string(who.name) + '|' + text) {
        h = (h ^ c) * 16777619u;
    }
    std::srand(h);
}

/// A sung syllable's pitch and length; `hz` 0 for speech.
struct Sung {
    double hz = 0;
    double stretch = 1;
};

VoiceExit speakEnglish(const Speaker& who, const std::string& text, Sung sung)
{
    seedFor(who, text);
    flite_init();
    cst_voice* voice =
        std::string_view(who.fliteVoice) == "slt" ? register_cmu_us_slt(nullptr) : register_cmu_us_rms(nullptr);
    if (voice == nullptr) {
        return VoiceExit::VoiceMissing;
    }
    feat_set_float(voice->features, "duration_stretch", static_cast<float>(who.stretch * who.shift * sung.stretch));
    if (sung.hz > 0) {
        // No spread: the intonation stays on the note.
        feat_set_float(voice->features, "int_f0_target_mean", static_cast<float>(sung.hz / who.shift));
        feat_set_float(voice->features, "int_f0_target_stddev", 0.0F);
    } else if (who.f0Mean > 0) {
        feat_set_float(voice->features, "int_f0_target_mean", static_cast<float>(who.f0Mean / who.shift));
        feat_set_float(voice->features, "int_f0_target_stddev", static_cast<float>(who.f0Range / who.shift));
    }
    cst_wave* wave = flite_text_to_wave(text.c_str(), voice);
    if (wave == nullptr) {
        return VoiceExit::NotSpoken;
    }
    std::vector<short> samples(wave->samples, wave->samples + wave->num_samples);
    const int rate = wave->sample_rate;
    delete_wave(wave);
    return send(rate, samples);
}

std::vector<short>* espeakBuffer = nullptr;

int collect(short* wav, int count, espeak_EVENT*)
{
    if (wav != nullptr && count > 0 && espeakBuffer != nullptr) {
        espeakBuffer->insert(espeakBuffer->end(), wav, wav + count);
    }
    return 0;
}

VoiceExit speakSpanish(const Speaker& who, const std::string& text, Sung sung)
{
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate <= 0 || espeak_SetVoiceByName(who.espeakVoice) != EE_OK) {
        return VoiceExit::VoiceMissing;
    }
    espeak_SetSynthCallback(collect);
    // Spoken slower by the shift, so that playing it faster for a smaller voice keeps the pace.
    // A sung syllable is drawn out and kept flat; the renderer then moves it onto its note.
    const double wpm = std::clamp(who.espeakRate / who.esShift / sung.stretch, 80.0, 450.0);
    espeak_SetParameter(espeakRATE, static_cast<int>(std::lround(wpm)), 0);
    espeak_SetParameter(espeakPITCH, who.espeakPitch, 0);
    espeak_SetParameter(espeakRANGE, sung.hz > 0 ? 0 : who.espeakRange, 0);
    std::vector<short> samples;
    espeakBuffer = &samples;
    const espeak_ERROR err =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    espeakBuffer = nullptr;
    return err == EE_OK ? send(rate, samples) : VoiceExit::NotSpoken;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool sings = argc == 6;
    const std::string_view language = argc == 4 || sings ? argv[1] : "";
    const Speaker* who = argc == 4 || sings ? content::media::findSpeaker(argv[2]) : nullptr;
    Sung sung;
    if (sings) {
        sung.hz = std::atof(argv[4]);
        sung.stretch = std::atof(argv[5]);
    }
    if (who == nullptr || (language != "en" && language != "es") || (sings && (sung.hz <= 0 || sung.stretch <= 0))) {
        std::fprintf(stderr, "usage: kidora-voice en|es SPEAKER TEXT [HZ STRETCH]\n");
        return static_cast<int>(VoiceExit::Usage);
    }
    const std::string text = argv[3];
    return static_cast<int>(language == "en" ? speakEnglish(*who, text, sung) : speakSpanish(*who, text, sung));
}
