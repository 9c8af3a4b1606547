#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit11/storymaker/data/StoryMakerData.h"

namespace units::unit11::storymaker::data {

/// Unit 11's story maker catalogue: music, toys and a picnic, with a picnic, a stage, a sidewalk, outside and a park.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit11::storymaker::data
