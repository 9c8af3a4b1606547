#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit4/storymaker/data/StoryMakerData.h"

namespace units::unit4::storymaker::data {

/// Unit 4's story maker catalogue: the friends' feelings, things that make them feel, and six places.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit4::storymaker::data
