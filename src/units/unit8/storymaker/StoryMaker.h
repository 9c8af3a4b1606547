#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit8/common/CommonData.h"
#include "units/unit8/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit8::storymaker {

/// Unit 8's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<8, shared::storymaker::Edition::B, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit8::storymaker
