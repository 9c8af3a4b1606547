#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit12/common/CommonData.h"
#include "units/unit12/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit12::storymaker {

/// Unit 12's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<12, shared::storymaker::Edition::B, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit12::storymaker
