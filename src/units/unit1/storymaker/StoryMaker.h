#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit1/common/CommonData.h"
#include "units/unit1/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit1::storymaker {

/// Unit 1's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<1, shared::storymaker::Edition::B, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit1::storymaker
