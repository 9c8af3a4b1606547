#pragma once

#include <optional>
#include <string>

#include "units/shared/storymaker/data/CatalogueTable.h"
#include "units/unit12/storymaker/data/StoryMakerData.h"

namespace units::unit12::storymaker::data {

/// Unit 12's story maker catalogue: the amusement park: friends with sounds of their own, fairground things that the
/// narrator names, and a snack cart, a prize machine, a new ride, the circus and a roller coaster.
/// Made by the story maker's landing scene, which owns it.
class StoryMakerExtendedData : public StoryMakerData {
public:
    /// Reads unit 12's story maker scene file and builds the catalogue from `kCatalogue`.
    explicit StoryMakerExtendedData(std::optional<std::string> locale = std::nullopt, bool load = true);

    static const shared::storymaker::data::CatalogueTable kCatalogue;
};

}  // namespace units::unit12::storymaker::data
