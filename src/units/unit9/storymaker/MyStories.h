#pragma once

#include "units/shared/storymaker/MyStories.h"

namespace units::unit9::storymaker {

/// Unit 9's story gallery: the shared gallery with unit 9's row. Owned by the game while current.
class MyStories : public shared::storymaker::MyStories {
    VELBRIC_NODE(MyStories, "units.unit9.storymaker::MyStories")
public:
    explicit MyStories(Catalogue data = nullptr, shared::storymaker::StoryList stories = {},
                       std::string storyFile = {});
};

}  // namespace units::unit9::storymaker
