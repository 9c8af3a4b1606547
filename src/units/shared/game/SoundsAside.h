#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "base/Ref.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/SceneData.h"

namespace units::shared::game {

/// Of a scene's sounds, those a level leaves to decode at their own first play.
using SoundSkip = std::function<bool(const velbric::assets::Audio&)>;

/// Hands the sounds of `data` to workers to decode, all but its music (which streams) and those
/// `skip` picks, at a level's start: a sound that first plays within a frame (a tap's answer, a
/// line that a script, an animator or a tween starts) then takes samples decoded beside the loop
/// instead of decoding them on the main thread in that frame. The samples take heap memory, so a
/// scene whose file holds many sounds its level never plays skips them. Returns how many it handed.
std::size_t decodeSoundsAside(const velbric::core::SceneData& data, const SoundSkip& skip = {});

/// Hands `lines` to workers to decode (an empty one is passed over), for the lines a screen says
/// as it goes: each then starts within its frame. Only the lines given, since their samples take
/// heap until they play.
void decodeLinesAside(const std::vector<base::Ref<velbric::assets::Audio>>& lines);

}  // namespace units::shared::game
