#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit9/common/CommonData.h"
#include "units/unit9/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit9::storymaker {

/// Unit 9's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<9, shared::storymaker::Edition::B, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit9::storymaker
