/*
 * Finds a sound under either of two ids and plays it, throwing when both are absent.
 */
#include "units/shared/storymaker/dock/Sounds.h"

#include <string>

#include "base/Error.h"
#include "units/shared/UnitScene.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "velbric/assets/AudioType.h"

namespace units::shared::storymaker::dock {

velbric::core::SceneData& sceneDataOf(data::StoryMakerExtendedData& data)
{
    // The conversion to the base needs the complete class, so callers that know it by its forward
    // declaration come through here.
    return data;
}

velbric::assets::Audio& soundOf(velbric::core::SceneData& scene, std::string_view a, std::string_view b)
{
    auto audio = base::cast<velbric::assets::Audio>(scene.getAudioById(a, false, true));
    if (!audio && a != b) {
        audio = base::cast<velbric::assets::Audio>(scene.getAudioById(b, false, true));
    }
    if (!audio) {
        throw base::NullReference("Sounds.soundOf(): no sound - " + std::string(a) + " or " + std::string(b));
    }
    return *audio;
}

void playSound(velbric::core::SceneData& scene, std::string_view a, std::string_view b, bool stopVoices)
{
    // Looked up before the voices are stopped, so a missing sound throws without having silenced
    // them.
    velbric::assets::Audio& audio = soundOf(scene, a, b);
    if (stopVoices) {
        shared::stopMedia(shared::media::kVoices);
    }
    audio.play();
}

}  // namespace units::shared::storymaker::dock
