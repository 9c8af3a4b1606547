#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit0/storymaker/data/StoryMakerData.h"

namespace units::unit0::storymaker::data {

/// Unit 0's story maker catalogue: people at work, their vehicles and tools, and six town places.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit0::storymaker::data
