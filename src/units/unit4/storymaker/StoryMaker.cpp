/*
 * Ties the shared story maker scenes to this unit. row() describes the unit's content, edition and
 * scene classes, and each constructor hands that row to its shared base class along with its own
 * arguments, so the scenes' behaviour comes from the bases.
 */
#include "units/unit4/storymaker/StoryMaker.h"

#include "units/shared/storymaker/StoryMakerRows.h"
#include "units/unit4/common/CommonData.h"
#include "units/unit4/storymaker/Editor.h"
#include "units/unit4/storymaker/MakeStory.h"
#include "units/unit4/storymaker/MyStories.h"
#include "units/unit4/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit4::storymaker {

const shared::storymaker::StoryMakerRow& row()
{
    // Built on the first call and kept for the rest of the program, so the scenes all share one
    // row and the returned reference stays good.
    static const shared::storymaker::StoryMakerRow kRow =
        shared::storymaker::rowOf<data::StoryMakerExtendedData, common::CommonData>(
            4, shared::storymaker::Edition::A, "unit4.storymaker", "story_",
            shared::storymaker::Scenes<StoryMaker, MakeStory, MyStories, Editor>{});
    return kRow;
}

StoryMaker::StoryMaker(Catalogue data)
    : shared::storymaker::StoryMaker(units::unit4::storymaker::row(), std::move(data))
{
}

// The list and the file name are taken by value and moved on to the base.
MakeStory::MakeStory(Catalogue data, shared::storymaker::StoryList stories, std::string storyFile)
    : shared::storymaker::MakeStory(units::unit4::storymaker::row(), std::move(data), std::move(stories),
                                    std::move(storyFile))
{
}

MyStories::MyStories(Catalogue data, shared::storymaker::StoryList stories, std::string storyFile)
    : shared::storymaker::MyStories(units::unit4::storymaker::row(), std::move(data), std::move(stories),
                                    std::move(storyFile))
{
}

}  // namespace units::unit4::storymaker
