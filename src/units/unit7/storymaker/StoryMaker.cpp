/*
 * Builds the one row that describes unit 7's story maker and hands it to the shared scenes. The
 * constructors add no behaviour of their own: each passes row() and its moved arguments to its
 * shared base, so what sets the unit apart lies in the row and the data types it names.
 */
#include "units/unit7/storymaker/StoryMaker.h"

#include "units/shared/storymaker/StoryMakerRows.h"
#include "units/unit7/common/CommonData.h"
#include "units/unit7/storymaker/Editor.h"
#include "units/unit7/storymaker/MakeStory.h"
#include "units/unit7/storymaker/MyStories.h"
#include "units/unit7/storymaker/data/StoryMakerExtendedData.h"

namespace units::unit7::storymaker {

const shared::storymaker::StoryMakerRow& row()
{
    // Built on the first call and kept for the program's life, so every scene gets a reference to
    // the same object.
    static const shared::storymaker::StoryMakerRow kRow =
        shared::storymaker::rowOf<data::StoryMakerExtendedData, common::CommonData>(
            7, shared::storymaker::Edition::A, "unit7.storymaker", "story_",
            shared::storymaker::Scenes<StoryMaker, MakeStory, MyStories, Editor>{});
    return kRow;
}

StoryMaker::StoryMaker(Catalogue data)
    : shared::storymaker::StoryMaker(units::unit7::storymaker::row(), std::move(data))
{
}

MakeStory::MakeStory(Catalogue data, shared::storymaker::StoryList stories, std::string storyFile)
    : shared::storymaker::MakeStory(units::unit7::storymaker::row(), std::move(data), std::move(stories),
                                    std::move(storyFile))
{
}

MyStories::MyStories(Catalogue data, shared::storymaker::StoryList stories, std::string storyFile)
    : shared::storymaker::MyStories(units::unit7::storymaker::row(), std::move(data), std::move(stories),
                                    std::move(storyFile))
{
}

}  // namespace units::unit7::storymaker
