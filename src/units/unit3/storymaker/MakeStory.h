#pragma once

#include "units/shared/storymaker/MakeStory.h"

namespace units::unit3::storymaker {

/// Unit 3's make-a-story scene: the shared scene with unit 3's row. Owned by the game while current.
class MakeStory : public shared::storymaker::MakeStory {
    VELBRIC_NODE(MakeStory, "units.unit3.storymaker::MakeStory")
public:
    explicit MakeStory(Catalogue data = nullptr, shared::storymaker::StoryList stories = {},
                       std::string storyFile = {});
};

}  // namespace units::unit3::storymaker
