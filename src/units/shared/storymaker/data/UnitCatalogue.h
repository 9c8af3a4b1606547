#pragma once

#include <optional>
#include <string>
#include <utility>

#include "units/shared/storymaker/data/CatalogueTable.h"

namespace units::shared::storymaker::data {

/// A unit's story maker catalogue: its generated bindings `Bindings` (`StoryMakerData`, on
/// `StoryMakerExtendedData`) built from its table `Table`. Each unit names it
/// `StoryMakerExtendedData` in src/units/unit<N>/storymaker/data/StoryMakerExtendedData.h, and its
/// StoryMakerExtendedData.cpp holds only the table's rows. Made by the story maker's landing scene,
/// which owns it.
template <class Bindings, const CatalogueTable& Table>
class UnitCatalogue : public Bindings {
public:
    /// The unit's table, as its tests read it.
    static constexpr const CatalogueTable& kCatalogue = Table;

    /// Reads the unit's story maker scene file and builds the catalogue from the table.
    explicit UnitCatalogue(std::optional<std::string> locale = std::nullopt, bool load = true)
        : Bindings(std::move(locale), load)
    {
        if (this->loaded()) {
            this->build(Table);
        }
    }
};

}  // namespace units::shared::storymaker::data
