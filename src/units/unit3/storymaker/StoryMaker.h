#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit3/common/CommonData.h"
#include "units/unit3/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit3::storymaker {

/// Unit 3's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<3, shared::storymaker::Edition::A, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit3::storymaker
