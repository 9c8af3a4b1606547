/*
 * Starts the decoding of sounds ahead of their first play, either a scene's sounds after filtering
 * or just the lines given.
 */
#include "units/shared/game/SoundsAside.h"

#include "velbric/assets/AudioType.h"

namespace units::shared::game {

std::size_t decodeSoundsAside(const velbric::core::SceneData& data, const SoundSkip& skip)
{
    std::size_t handed = 0;
    for (const auto& asset : data.getAudios()) {
        auto* audio = dynamic_cast<velbric::assets::Audio*>(asset.get());
        // The null test must come first, as both later tests read the sound; an empty `skip` is
        // not called, since that would throw.
        if (audio == nullptr || velbric::assets::AudioType::isMusic(audio->type()) || (skip && skip(*audio))) {
            continue;
        }
        audio->decodeAside();
        ++handed;
    }
    return handed;
}

void decodeLinesAside(const std::vector<base::Ref<velbric::assets::Audio>>& lines)
{
    for (const auto& line : lines) {
        if (line) {
            line->decodeAside();
        }
    }
}

}  // namespace units::shared::game
