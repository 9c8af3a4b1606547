#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit6/storymaker/data/StoryMakerData.h"

namespace units::unit6::storymaker::data {

/// Unit 6's story maker catalogue: friends making sounds, things for the five senses, and five places.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit6::storymaker::data
