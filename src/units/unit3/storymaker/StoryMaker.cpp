/*
 * Builds one configuration row and hands it to the constructors of the landing, make-a-story and
 * my-stories scenes, which otherwise pass their arguments straight to the shared base classes. The
 * row also names the four scene types that belong together.
 */
#include "units/unit3/storymaker/StoryMaker.h"

#include "units/shared/storymaker/StoryMakerRows.h"
#include "units/unit3/common/CommonData.h"
#include "units/unit3/storymaker/Editor.h"
#include "units/unit3/storymaker/MakeStory.h"
#include "units/unit3/storymaker/MyStories.h"
#include "units/unit3/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit3::storymaker {

const shared::storymaker::StoryMakerRow& row()
{
    // Built on the first call and kept for the rest of the run, so the scenes can share it by
    // reference. The 3 and Edition::A repeat the arguments of the StoryUnit alias in the header;
    // change them together.
    static const shared::storymaker::StoryMakerRow kRow =
        shared::storymaker::rowOf<data::StoryMakerExtendedData, common::CommonData>(
            3, shared::storymaker::Edition::A, "unit3.storymaker", "story_",
            shared::storymaker::Scenes<StoryMaker, MakeStory, MyStories, Editor>{});
    return kRow;
}

StoryMaker::StoryMaker(Catalogue data)
    : shared::storymaker::StoryMaker(units::unit3::storymaker::row(), std::move(data))
{
}

MakeStory::MakeStory(Catalogue data, shared::storymaker::StoryList stories, std::string storyFile)
    : shared::storymaker::MakeStory(units::unit3::storymaker::row(), std::move(data), std::move(stories),
                                    std::move(storyFile))
{
}

MyStories::MyStories(Catalogue data, shared::storymaker::StoryList stories, std::string storyFile)
    : shared::storymaker::MyStories(units::unit3::storymaker::row(), std::move(data), std::move(stories),
                                    std::move(storyFile))
{
}

}  // namespace units::unit3::storymaker
