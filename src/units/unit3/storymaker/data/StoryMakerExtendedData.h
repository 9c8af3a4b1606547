#pragma once

#include <optional>
#include <string>

#include "units/shared/storymaker/data/CatalogueTable.h"
#include "units/unit3/storymaker/data/StoryMakerData.h"

namespace units::unit3::storymaker::data {

/// Unit 3's story maker catalogue: friends painting, painted rocks, easels, flowers and five places.
/// Made by the story maker's landing scene, which owns it.
class StoryMakerExtendedData : public StoryMakerData {
public:
    /// Reads unit 0's story maker scene file and builds the catalogue from `kCatalogue`.
    explicit StoryMakerExtendedData(std::optional<std::string> locale = std::nullopt, bool load = true);

    static const shared::storymaker::data::CatalogueTable kCatalogue;
};

}  // namespace units::unit3::storymaker::data
