#pragma once

// The instrument side of the sound renderers, shared by tunes, effects and the music under videos.

#include <nlohmann/json.hpp>

#include "Media.h"
#include "Sound.h"

namespace content::media {

/// Plays tracks on the soundfont for `seconds`, stereo at `kRate`, unlevelled.
Sound playTracks(const std::vector<Track>& tracks, double tempo, double seconds);

/// A whole tune, levelled for music; a looping tune is exactly one loop long.
Sound playTune(const Tune& tune);

/// Canonical descriptions for cache keys.
nlohmann::json describe(const Track& track);
nlohmann::json describe(const Tune& tune);

}  // namespace content::media

namespace content::media {

/// An effect's sound, levelled for effects; `seed` drives its noise.
Sound playEffect(const Effect& effect, std::uint64_t seed);

}  // namespace content::media
