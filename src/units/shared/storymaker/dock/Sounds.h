#pragma once

#include <string_view>

#include "base/Ref.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/SceneData.h"

namespace units::shared::storymaker::data {
class StoryMakerExtendedData;
}

namespace units::shared::storymaker::dock {

/// The story maker scene file behind a unit's catalogue.
[[nodiscard]] velbric::core::SceneData& sceneDataOf(data::StoryMakerExtendedData& data);

/// The sound of id `a` (edition A's id), else of id `b` (edition B's); throws when neither exists.
[[nodiscard]] velbric::assets::Audio& soundOf(velbric::core::SceneData& scene, std::string_view a, std::string_view b);
/// Plays that sound once from its start; `stopVoices` first stops every voice line.
void playSound(velbric::core::SceneData& scene, std::string_view a, std::string_view b, bool stopVoices = false);

}  // namespace units::shared::storymaker::dock
