#pragma once

#include <string_view>

#include "units/shared/storymaker/UnitStoryMaker.h"
#include "units/shared/storymaker/dock/DockClasses.h"
#include "units/unit12/common/CommonData.h"
#include "units/unit12/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit12::storymaker {

/// What sets unit 12's story maker apart: the shared scenes take their row from it.
struct StoryUnit {
    static constexpr int kUnit = 12;
    static constexpr auto kEdition = shared::storymaker::Edition::B;
    static constexpr std::string_view kFolder = "unit12.storymaker";
    static constexpr std::string_view kPrefix = "story_";
    using Catalogue = data::StoryMakerExtendedData;
    using Common = common::CommonData;
};

using StoryMaker = shared::storymaker::UnitStoryMaker<StoryUnit>;
using MakeStory = shared::storymaker::UnitMakeStory<StoryUnit>;
using MyStories = shared::storymaker::UnitMyStories<StoryUnit>;
using Editor = shared::storymaker::UnitEditor<StoryUnit>;

/// The unit's row (its catalogue, kit and scene classes), built once for the run.
inline const shared::storymaker::StoryMakerRow& row()
{
    return shared::storymaker::unitRow<StoryUnit>();
}

/// The dock's node classes under the names this unit's scene file gives them.
inline const bool kDockClassesRegistered = (shared::storymaker::dock::registerDockClasses(12), true);

}  // namespace units::unit12::storymaker
