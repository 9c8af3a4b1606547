#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit9/storymaker/data/StoryMakerData.h"

namespace units::unit9::storymaker::data {

/// Unit 9's story maker catalogue: a toy workshop of solid shapes and toys, with a workbench, a toy bin, a workshop
/// and a classroom.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit9::storymaker::data
