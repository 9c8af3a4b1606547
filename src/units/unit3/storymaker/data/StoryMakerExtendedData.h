#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit3/storymaker/data/StoryMakerData.h"

namespace units::unit3::storymaker::data {

/// Unit 3's story maker catalogue: friends painting, painted rocks, easels, flowers and five places.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit3::storymaker::data
