#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit5/storymaker/data/StoryMakerData.h"

namespace units::unit5::storymaker::data {

/// Unit 5's story maker catalogue: friends being good friends, toys to share and five places to play.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit5::storymaker::data
