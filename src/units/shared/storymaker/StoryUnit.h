#pragma once

// A unit's story maker in one line: the unit writes its row as a `StoryUnit` and names its landing
// for its menu line, and the scenes, the row and the dock's classes come from here.
//
//     using StoryUnit = shared::storymaker::StoryUnit<3, Edition::A, data::StoryMakerExtendedData,
//                                                     common::CommonData>;
//     using StoryMaker = StoryUnit::StoryMaker;

#include <string_view>

#include "units/shared/storymaker/UnitStoryMaker.h"
#include "units/shared/storymaker/dock/DockClasses.h"

namespace units::shared::storymaker {

/// What sets a unit's story maker apart, as the shared scenes read it: the unit's number, its
/// edition, its bindings (`Catalogue`, the unit's `StoryMakerExtendedData`) and common kit, and
/// the folder and prefix of its story files ("unit<N>.storymaker" and "story_" unless given).
template <int Unit, Edition E, class CatalogueData, class CommonData, ClassWord Folder = "",
          ClassWord Prefix = "story_">
struct StoryUnit {
    static constexpr int kUnit = Unit;
    static constexpr Edition kEdition = E;
    static constexpr std::string_view kFolder = [] {
        if constexpr (Folder.chars.size() > 1) {
            return std::string_view(Folder.chars.data(), Folder.chars.size() - 1);
        } else {
            // units.unit<N>.storymaker::StoryMaker, of which "unit<N>.storymaker" is the folder. Counted
            // rather than searched for: a search through the name is not a constant expression for
            // every compiler setting (the sanitized build's among them).
            auto name = UnitClassName<Unit, "StoryMaker">::value;
            name.remove_prefix(std::string_view("units.").size());
            return name.substr(
                0, std::string_view("unit").size() + (Unit >= 10 ? 2 : 1) + std::string_view(".storymaker").size());
        }
    }();
    static constexpr std::string_view kPrefix{Prefix.chars.data(), Prefix.chars.size() - 1};
    using Catalogue = CatalogueData;
    using Common = CommonData;

    using StoryMaker = UnitStoryMaker<StoryUnit>;
    using MakeStory = UnitMakeStory<StoryUnit>;
    using MyStories = UnitMyStories<StoryUnit>;
    using Editor = UnitEditor<StoryUnit>;

    /// The unit's row (its catalogue, kit and scene classes), built once for the run.
    static const StoryMakerRow& row() { return unitRow<StoryUnit>(); }

    /// The dock's node classes under the names the unit's scene file gives them, known from the
    /// start of the program (the row names it, so every unit with a story maker has it).
    static inline const bool kDockClassesRegistered = (dock::registerDockClasses(Unit), true);
};

}  // namespace units::shared::storymaker
