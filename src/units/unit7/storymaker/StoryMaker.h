#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit7/common/CommonData.h"
#include "units/unit7/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit7::storymaker {

/// Unit 7's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<7, shared::storymaker::Edition::A, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit7::storymaker
