#pragma once

// A sound in memory, and the processing every rendered sound goes through: resampling, filtering, levelling,
// trimming and mixing. Values rather than objects: a renderer makes one, shapes it and hands it to the codec.

#include <cstddef>
#include <filesystem>
#include <vector>

namespace content::media {

/// Interleaved float samples, nominally -1..1.
struct Sound {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0; }
};

/// How loud a kind of sound is made. Voices stand clearly above music; effects sit between.
enum class Level { Voice, Effect, Music };

/// Sample rate of every rendered sound.
constexpr int kRate = 44100;

/// Converts to `rate` and `channels` (mono is spread, stereo is averaged).
Sound convert(const Sound& sound, int rate, int channels);

/// Gentle cleaning for speech: removes rumble and softens the harsh top of synthesised voices.
void smoothVoice(Sound& sound);

/// Cuts silence at both ends (below -45 dB of the peak), keeping `keep` seconds of lead-in, and fades the
/// ends over a few milliseconds so that they never click.
void trimSilence(Sound& sound, double keep = 0.01);

/// Sets the loudness for its kind and keeps peaks below -1 dBFS with a soft limiter.
void level(Sound& sound, Level kind);

/// Mean loudness of the parts that sound (dBFS), for tests and levelling.
double loudness(const Sound& sound);

/// Adds `part` into `into` at `atSeconds`, scaled by `gain`; grows `into` as needed. Both must share a rate.
void mixInto(Sound& into, const Sound& part, double atSeconds, double gain = 1);

/// Writes Ogg Vorbis (bit-exact: the same sound gives the same bytes).
void writeOgg(const Sound& sound, const std::filesystem::path& file);

/// Decodes any sound or the sound of a video file through FFmpeg, converted to `rate` and `channels`.
Sound readSound(const std::filesystem::path& file, int rate = kRate, int channels = 1);

/// The true length of a file's sound in seconds, counted on its decoded samples.
double measureDuration(const std::filesystem::path& file);

}  // namespace content::media
