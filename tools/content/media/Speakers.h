#pragma once

// How each speaker of the cast sounds in each language: read by the voice renderer, which resamples a
// line by its speaker's shift, and by kidora-voice, which synthesises it.

#include <array>
#include <string_view>

namespace content::media {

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

/// The speaker named `name`, or null.
constexpr const Speaker* findSpeaker(std::string_view name)
{
    for (const Speaker& s : kSpeakers) {
        if (name == s.name) {
            return &s;
        }
    }
    return nullptr;
}

/// What kidora-voice's exit status says.
enum class VoiceExit : int { Spoken = 0, Usage = 1, VoiceMissing = 2, NotSpoken = 3, NotWritten = 4 };

}  // namespace content::media
