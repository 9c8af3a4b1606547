#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit13/storymaker/data/StoryMakerData.h"

namespace units::unit13::storymaker::data {

/// Unit 13's story maker catalogue: clowns, cowboys, hats and presents, with a corral, a circus, a party, a classroom
/// and a city.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit13::storymaker::data
