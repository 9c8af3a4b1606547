#pragma once

#include <optional>
#include <string>

#include "units/shared/storymaker/data/CatalogueTable.h"
#include "units/unit9/storymaker/data/StoryMakerData.h"

namespace units::unit9::storymaker::data {

/// Unit 9's story maker catalogue: a toy workshop of solid shapes and toys, with a workbench, a toy bin, a workshop
/// and a classroom.
/// Made by the story maker's landing scene, which owns it.
class StoryMakerExtendedData : public StoryMakerData {
public:
    /// Reads unit 9's story maker scene file and builds the catalogue from `kCatalogue`.
    explicit StoryMakerExtendedData(std::optional<std::string> locale = std::nullopt, bool load = true);

    static const shared::storymaker::data::CatalogueTable kCatalogue;
};

}  // namespace units::unit9::storymaker::data
