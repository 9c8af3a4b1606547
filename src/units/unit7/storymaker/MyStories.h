#pragma once

#include "units/shared/storymaker/MyStories.h"

namespace units::unit7::storymaker {

/// Unit 7's story gallery: the shared gallery with unit 7's row. Owned by the game while current.
class MyStories : public shared::storymaker::MyStories {
    VELBRIC_NODE(MyStories, "units.unit7.storymaker::MyStories")
public:
    explicit MyStories(Catalogue data = nullptr, shared::storymaker::StoryList stories = {},
                       std::string storyFile = {});
};

}  // namespace units::unit7::storymaker
