#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit6/common/CommonData.h"
#include "units/unit6/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit6::storymaker {

/// Unit 6's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<6, shared::storymaker::Edition::A, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit6::storymaker
