#pragma once

#include "units/shared/storymaker/MakeStory.h"

namespace units::unit12::storymaker {

/// Unit 12's make-a-story scene: the shared scene with unit 12's row. Owned by the game while current.
class MakeStory : public shared::storymaker::MakeStory {
    VELBRIC_NODE(MakeStory, "units.unit12.storymaker::MakeStory")
public:
    explicit MakeStory(Catalogue data = nullptr, shared::storymaker::StoryList stories = {},
                       std::string storyFile = {});
};

}  // namespace units::unit12::storymaker
