#pragma once

#include <optional>
#include <string>

#include "units/shared/notebook/NotebookCatalogue.h"
#include "units/unit6/journal/JournalData.h"

namespace units::unit6::journal {

using Sense = shared::notebook::Sense;

/// The senses notebook's content and its seventeen topics, in the order of the index's sense
/// groups (smell, see, hear, taste, touch), each with its captions, word lines and stored page.
/// A new one is made each time the notebook opens, so the records are fresh on every visit and
/// what a page holds lasts only through its storage. Owned by the notebook scene.
class JournalExtendedData : public shared::notebook::NotebookCatalogue<JournalData> {
public:
    /// `folder` is the notebook's folder in private storage; empty: the device's own.
    explicit JournalExtendedData(std::optional<std::string> locale = std::nullopt, bool load = true,
                                 const std::string& folder = {});

    /// The notebook's folder in the device's private storage, the unit menu's erase empties.
    [[nodiscard]] static std::string deviceFolder();
};

}  // namespace units::unit6::journal
