#pragma once

#include <optional>
#include <string>

#include "units/shared/storymaker/data/CatalogueTable.h"
#include "units/unit8/storymaker/data/StoryMakerData.h"

namespace units::unit8::storymaker::data {

/// Unit 8's story maker catalogue: friends, flat shapes that say their names, and a hill, a boat at sea, a city street
/// and a party.
/// Made by the story maker's landing scene, which owns it.
class StoryMakerExtendedData : public StoryMakerData {
public:
    /// Reads unit 8's story maker scene file and builds the catalogue from `kCatalogue`.
    explicit StoryMakerExtendedData(std::optional<std::string> locale = std::nullopt, bool load = true);

    static const shared::storymaker::data::CatalogueTable kCatalogue;
};

}  // namespace units::unit8::storymaker::data
