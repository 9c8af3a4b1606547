#pragma once

#include <optional>
#include <string>

#include "units/shared/storymaker/data/CatalogueTable.h"
#include "units/unit13/storymaker/data/StoryMakerData.h"

namespace units::unit13::storymaker::data {

/// Unit 13's story maker catalogue: clowns, cowboys, hats and presents, with a corral, a circus, a party, a classroom
/// and a city.
/// Made by the story maker's landing scene, which owns it.
class StoryMakerExtendedData : public StoryMakerData {
public:
    /// Reads unit 13's story maker scene file and builds the catalogue from `kCatalogue`.
    explicit StoryMakerExtendedData(std::optional<std::string> locale = std::nullopt, bool load = true);

    static const shared::storymaker::data::CatalogueTable kCatalogue;
};

}  // namespace units::unit13::storymaker::data
