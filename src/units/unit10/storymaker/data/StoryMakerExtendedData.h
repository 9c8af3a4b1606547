#pragma once

#include <optional>
#include <string>

#include "units/shared/storymaker/data/CatalogueTable.h"
#include "units/unit10/storymaker/data/StoryMakerData.h"

namespace units::unit10::storymaker::data {

/// Unit 10's story maker catalogue: the seaside: boats, boxes, flowers, clouds and hats that say their names, and a
/// dock, ships at sea, a sailboat, a lighthouse and a flower garden. Made by the story maker's landing scene, which
/// owns it.
class StoryMakerExtendedData : public StoryMakerData {
public:
    /// Reads unit 10's story maker scene file and builds the catalogue from `kCatalogue`.
    explicit StoryMakerExtendedData(std::optional<std::string> locale = std::nullopt, bool load = true);

    static const shared::storymaker::data::CatalogueTable kCatalogue;
};

}  // namespace units::unit10::storymaker::data
