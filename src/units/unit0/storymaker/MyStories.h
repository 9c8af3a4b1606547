#pragma once

#include "units/shared/storymaker/MyStories.h"

namespace units::unit0::storymaker {

/// Unit 0's story gallery: the shared gallery with unit 0's row. Owned by the game while current.
class MyStories : public shared::storymaker::MyStories {
    VELBRIC_NODE(MyStories, "units.unit0.storymaker::MyStories")
public:
    explicit MyStories(Catalogue data = nullptr, shared::storymaker::StoryList stories = {},
                       std::string storyFile = {});
};

}  // namespace units::unit0::storymaker
