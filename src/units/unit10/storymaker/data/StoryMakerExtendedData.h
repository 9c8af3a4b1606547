#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit10/storymaker/data/StoryMakerData.h"

namespace units::unit10::storymaker::data {

/// Unit 10's story maker catalogue: the seaside: boats, boxes, flowers, clouds and hats that say their names, and a
/// owns it.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit10::storymaker::data
