#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit1/storymaker/data/StoryMakerData.h"

namespace units::unit1::storymaker::data {

/// Unit 1's story maker catalogue: friends who move and play, gym and playground things, and a playground, a gym, a
/// stage, a spaceship and a city street.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit1::storymaker::data
