#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit14/storymaker/data/StoryMakerData.h"

namespace units::unit14::storymaker::data {

/// Unit 14's story maker catalogue: parties and the seaside: things to compare and count, with a party, outside, a
/// beach, a classroom and the seaside.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit14::storymaker::data
