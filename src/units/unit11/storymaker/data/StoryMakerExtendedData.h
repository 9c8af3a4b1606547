#pragma once

#include <optional>
#include <string>

#include "units/shared/storymaker/data/CatalogueTable.h"
#include "units/unit11/storymaker/data/StoryMakerData.h"

namespace units::unit11::storymaker::data {

/// Unit 11's story maker catalogue: music, toys and a picnic, with a picnic, a stage, a sidewalk, outside and a park.
/// Made by the story maker's landing scene, which owns it.
class StoryMakerExtendedData : public StoryMakerData {
public:
    /// Reads unit 11's story maker scene file and builds the catalogue from `kCatalogue`.
    explicit StoryMakerExtendedData(std::optional<std::string> locale = std::nullopt, bool load = true);

    static const shared::storymaker::data::CatalogueTable kCatalogue;
};

}  // namespace units::unit11::storymaker::data
