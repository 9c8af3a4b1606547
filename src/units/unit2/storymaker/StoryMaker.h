#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit2/common/CommonData.h"
#include "units/unit2/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit2::storymaker {

/// Unit 2's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<2, shared::storymaker::Edition::A, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit2::storymaker
