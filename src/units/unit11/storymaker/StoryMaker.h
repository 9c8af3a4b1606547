#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit11/common/CommonData.h"
#include "units/unit11/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit11::storymaker {

/// Unit 11's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<11, shared::storymaker::Edition::B, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit11::storymaker
