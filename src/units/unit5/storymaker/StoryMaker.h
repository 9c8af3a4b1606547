#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit5/common/CommonData.h"
#include "units/unit5/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit5::storymaker {

/// Unit 5's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<5, shared::storymaker::Edition::A, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit5::storymaker
