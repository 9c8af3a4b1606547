#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit13/common/CommonData.h"
#include "units/unit13/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit13::storymaker {

/// Unit 13's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<13, shared::storymaker::Edition::B, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit13::storymaker
