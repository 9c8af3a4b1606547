#pragma once

#include <optional>
#include <string>

#include "units/shared/storymaker/data/CatalogueTable.h"
#include "units/unit14/storymaker/data/StoryMakerData.h"

namespace units::unit14::storymaker::data {

/// Unit 14's story maker catalogue: parties and the seaside: things to compare and count, with a party, outside, a
/// beach, a classroom and the seaside.
/// Made by the story maker's landing scene, which owns it.
class StoryMakerExtendedData : public StoryMakerData {
public:
    /// Reads unit 14's story maker scene file and builds the catalogue from `kCatalogue`.
    explicit StoryMakerExtendedData(std::optional<std::string> locale = std::nullopt, bool load = true);

    static const shared::storymaker::data::CatalogueTable kCatalogue;
};

}  // namespace units::unit14::storymaker::data
