#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit14/common/CommonData.h"
#include "units/unit14/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit14::storymaker {

/// Unit 14's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<14, shared::storymaker::Edition::B, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit14::storymaker
