#pragma once

#include <optional>
#include <string>

#include "units/shared/storymaker/data/CatalogueTable.h"
#include "units/unit2/storymaker/data/StoryMakerData.h"

namespace units::unit2::storymaker::data {

/// Unit 2's story maker catalogue: friends dressed for the weather, weather things, and the seasons.
/// Made by the story maker's landing scene, which owns it.
class StoryMakerExtendedData : public StoryMakerData {
public:
    /// Reads unit 0's story maker scene file and builds the catalogue from `kCatalogue`.
    explicit StoryMakerExtendedData(std::optional<std::string> locale = std::nullopt, bool load = true);

    static const shared::storymaker::data::CatalogueTable kCatalogue;
};

}  // namespace units::unit2::storymaker::data
