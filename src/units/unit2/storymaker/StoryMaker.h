#pragma once

#include "units/shared/storymaker/StoryMaker.h"

namespace units::unit2::storymaker {

/// Unit 2's row of the story maker, made once.
const shared::storymaker::StoryMakerRow& row();

/// Unit 2's story maker landing scene: the shared landing scene with unit 2's row. Owned by the game while current.
class StoryMaker : public shared::storymaker::StoryMaker {
    VELBRIC_NODE(StoryMaker, "units.unit2.storymaker::StoryMaker")
public:
    explicit StoryMaker(Catalogue data = nullptr);
};

}  // namespace units::unit2::storymaker
