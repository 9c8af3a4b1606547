#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit8/storymaker/data/StoryMakerData.h"

namespace units::unit8::storymaker::data {

/// Unit 8's story maker catalogue: friends, flat shapes that say their names, and a hill, a boat at sea, a city street
/// and a party.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit8::storymaker::data
