#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit7/storymaker/data/StoryMakerData.h"

namespace units::unit7::storymaker::data {

/// Unit 7's story maker catalogue: friends through the day, the things of each room, and five places.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit7::storymaker::data
