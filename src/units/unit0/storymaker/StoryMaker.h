#pragma once

#include "units/shared/storymaker/StoryMaker.h"

namespace units::unit0::storymaker {

/// Unit 0's row of the story maker, made once.
const shared::storymaker::StoryMakerRow& row();

/// Unit 0's story maker landing scene: the shared landing scene with unit 0's row. Owned by the game while current.
class StoryMaker : public shared::storymaker::StoryMaker {
    VELBRIC_NODE(StoryMaker, "units.unit0.storymaker::StoryMaker")
public:
    explicit StoryMaker(Catalogue data = nullptr);
};

}  // namespace units::unit0::storymaker
