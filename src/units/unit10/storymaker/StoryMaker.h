#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit10/common/CommonData.h"
#include "units/unit10/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit10::storymaker {

/// Unit 10's story maker: its row, and the landing that its menu line opens.
using StoryUnit = shared::storymaker::StoryUnit<10, shared::storymaker::Edition::B, data::StoryMakerExtendedData,
                                                common::CommonData, "units10.storymaker", "unit10.story_">;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit10::storymaker
