#pragma once

#include <optional>
#include <string>

#include "units/shared/storymaker/data/CatalogueTable.h"
#include "units/unit1/storymaker/data/StoryMakerData.h"

namespace units::unit1::storymaker::data {

/// Unit 1's story maker catalogue: friends who move and play, gym and playground things, and a playground, a gym, a
/// stage, a spaceship and a city street.
/// Made by the story maker's landing scene, which owns it.
class StoryMakerExtendedData : public StoryMakerData {
public:
    /// Reads unit 1's story maker scene file and builds the catalogue from `kCatalogue`.
    explicit StoryMakerExtendedData(std::optional<std::string> locale = std::nullopt, bool load = true);

    static const shared::storymaker::data::CatalogueTable kCatalogue;
};

}  // namespace units::unit1::storymaker::data
