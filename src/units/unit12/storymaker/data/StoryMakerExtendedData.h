#pragma once

#include "units/shared/storymaker/data/UnitCatalogue.h"
#include "units/unit12/storymaker/data/StoryMakerData.h"

namespace units::unit12::storymaker::data {

/// Unit 12's story maker catalogue: the amusement park: friends with sounds of their own, fairground things that the
/// narrator names, and a snack cart, a prize machine, a new ride, the circus and a roller coaster.
/// Its rows stand in StoryMakerExtendedData.cpp.
extern const shared::storymaker::data::CatalogueTable kCatalogue;

using StoryMakerExtendedData = shared::storymaker::data::UnitCatalogue<StoryMakerData, kCatalogue>;

}  // namespace units::unit12::storymaker::data
