#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit0/common/CommonData.h"
#include "units/unit0/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit0::storymaker {

/// Unit 0's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<0, shared::storymaker::Edition::A, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit0::storymaker
