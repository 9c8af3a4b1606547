#pragma once

#include <string_view>

#include "units/shared/storymaker/UnitStoryMaker.h"
#include "units/shared/storymaker/dock/DockClasses.h"
#include "units/unit10/common/CommonData.h"
#include "units/unit10/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit10::storymaker {

/// What sets unit 10's story maker apart: the shared scenes take their row from it.
struct StoryUnit {
    static constexpr int kUnit = 10;
    static constexpr auto kEdition = shared::storymaker::Edition::B;
    static constexpr std::string_view kFolder = "units10.storymaker";
    static constexpr std::string_view kPrefix = "unit10.story_";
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
inline const bool kDockClassesRegistered = (shared::storymaker::dock::registerDockClasses(10), true);

}  // namespace units::unit10::storymaker
