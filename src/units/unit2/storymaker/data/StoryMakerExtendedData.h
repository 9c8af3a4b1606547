#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit2/storymaker/data/StoryMakerData.h"

namespace units::unit2::storymaker::data {

/// Unit 2's story maker catalogue: friends dressed for the weather, weather things, and the seasons.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit2::storymaker::data
