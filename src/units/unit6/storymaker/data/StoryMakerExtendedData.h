#pragma once

#include <optional>
#include <string>

#include "units/shared/storymaker/data/CatalogueTable.h"
#include "units/unit6/storymaker/data/StoryMakerData.h"

namespace units::unit6::storymaker::data {

/// Unit 6's story maker catalogue: friends making sounds, things for the five senses, and five places.
/// Made by the story maker's landing scene, which owns it.
class StoryMakerExtendedData : public StoryMakerData {
public:
    /// Reads unit 0's story maker scene file and builds the catalogue from `kCatalogue`.
    explicit StoryMakerExtendedData(std::optional<std::string> locale = std::nullopt, bool load = true);

    static const shared::storymaker::data::CatalogueTable kCatalogue;
};

}  // namespace units::unit6::storymaker::data
