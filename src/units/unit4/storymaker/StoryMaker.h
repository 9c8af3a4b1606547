#pragma once

#include "units/shared/storymaker/StoryUnit.h"
#include "units/unit4/common/CommonData.h"
#include "units/unit4/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit4::storymaker {

/// Unit 4's story maker: its row, and the landing that its menu line opens.
using StoryUnit =
    shared::storymaker::StoryUnit<4, shared::storymaker::Edition::A, data::StoryMakerExtendedData, common::CommonData>;
using StoryMaker = StoryUnit::StoryMaker;

}  // namespace units::unit4::storymaker
